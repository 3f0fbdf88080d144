/*
 * Plays the intro: a start sound, a logo and a name that fade in from full transparency, and
 * splash sprites sliding in. After 550 frames it asks for the name entry page. Enter runs only
 * SetUp. Leave drops the page's pictures and sprites and then opens the menu scenery.
 */
#include "menus/IntroPage.h"

#include "actors/TSplashSquare.h"
#include "menus/TMenuScreen.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr int kIntroFrames = 550;

}  // namespace

IntroPage::IntroPage(Game& game, MenuScenery& scenery) : MenuPage(game, scenery, gsIntro) {}

// Skips MenuPage::Enter, which would open the scenery right away.
void IntroPage::Enter() { SetUp(); }

void IntroPage::SetUp() {
    game_.PlayEffect("begin");
    MenuPicture = AddPicture(20.0f, 167.0f, 20, "logo", "logo", 0);
    MenuPicture2 = AddPicture(0.0f, 20.0f, 20, "name", "name", 0);
    sprites_.Create<TSplashSquare>(game_, -103.0, 150.0, 255, TSplashSquare::kSquare);
    // A random offset per car strip, so each strip starts at a different x left of -10.
    const int r = game_.random.Below(180);
    sprites_.Create<TSplashSquare>(game_, -10.0 - r, 6.0, 255, TSplashSquare::kCars);
    const int r2 = game_.random.Below(180);
    sprites_.Create<TSplashSquare>(game_, -10.0 - r2, 75.0, 255, TSplashSquare::kCars);
    game_.OmegaSprite1.MoveAll();
}

void IntroPage::Leave() {
    MenuPicture = MenuPicture2 = nullptr;
    sprites_.Clear();
    Scenery().Open();
}

void IntroPage::Process() {
    const int frame = FrameCount;
    // Logo alpha rises by 1 on frames 31 to 284: 254 frames, from 0 to 254.
    if (frame > 30 && frame < 285 && MenuPicture) ++MenuPicture->Alpha;
    // Name alpha rises by 2 on frames 201 to 324: 124 frames, 248 in all.
    if (frame > 200 && frame < 325 && MenuPicture2) MenuPicture2->Alpha += 2;

    Canvas& canvas = game_.canvas();
    canvas.clear();
    canvas.beginScene();
    // Sprites move before the backdrop and sprites are drawn, so each frame shows them already
    // moved.
    game_.OmegaSprite1.MoveAll();
    DrawPicture("splash_back", 0, 0);
    game_.OmegaSprite1.DrawAll(canvas);
    DrawPicture("splash_image", 293, 167);
    DrawPointer();
    canvas.endScene();

    // Counted after drawing, and == fires the request once, on the frame where the count reaches
    // 550.
    if (++FrameCount == kIntroFrames) game_.screens.Request(gsEnterName);
}

}  // namespace zb
