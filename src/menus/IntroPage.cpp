// The intro: the logo and the name fade in while the splash pictures slide in; 550 frames.
#include "actors/TSplashSquare.h"
#include "menus/MenuFrame.h"
#include "menus/MenuPages.h"
#include "menus/TMenuScreen.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr int kIntroFrames = 550;

}  // namespace

void EnterIntro(Game& game) {
    game.GameState = gsIntro;
    game.PlayEffect("begin");
    auto& sprites = game.OmegaSprite1;
    game.menu.MenuPicture = sprites.Create<TMenuScreen>(game, 20.0f, 167.0f, 20, "logo", "logo", 0);
    game.menu.MenuPicture2 = sprites.Create<TMenuScreen>(game, 0.0f, 20.0f, 20, "name", "name", 0);
    sprites.Create<TSplashSquare>(game, -103.0, 150.0, 255, TSplashSquare::kSquare);
    const int r = game.random.Below(180);
    sprites.Create<TSplashSquare>(game, -10.0 - r, 6.0, 255, TSplashSquare::kCars);
    const int r2 = game.random.Below(180);
    sprites.Create<TSplashSquare>(game, -10.0 - r2, 75.0, 255, TSplashSquare::kCars);
    sprites.MoveAll();
}

void LeaveIntro(Game& game) {
    auto& sprites = game.OmegaSprite1;
    for (int i = 0; i < sprites.SpriteCount(); ++i)
        if (Sprite* s = sprites.SpriteAt(i); s->Name == "square") s->Dead();
    KillMenuPicture(game.menu.MenuPicture);
    KillMenuPicture(game.menu.MenuPicture2);
    sprites.PurgeDead();
    CreateMenuBackground(game);
}

void ProcessIntro(Game& game) {
    const int frame = game.FrameCount;
    if (frame > 30 && frame < 285 && game.menu.MenuPicture) ++game.menu.MenuPicture->Alpha;
    if (frame > 200 && frame < 325 && game.menu.MenuPicture2) game.menu.MenuPicture2->Alpha += 2;

    Canvas& canvas = game.canvas();
    canvas.clear();
    canvas.beginScene();
    game.OmegaSprite1.MoveAll();
    DrawPicture(game, "splash_back", 0, 0);
    game.OmegaSprite1.DrawAll(canvas);
    DrawPicture(game, "splash_image", 293, 167);
    DrawPointer(game);
    canvas.endScene();

    if (++game.FrameCount == kIntroFrames) {
        LeaveScreen(game, gsIntro);
        EnterScreen(game, gsEnterName);
    }
}

}  // namespace zb
