#include "race/RacePages.h"

#include "actors/TGameMenuScreen.h"
#include "shell/Game.h"
#include "shell/TCursor.h"

namespace zb {

void ShowMouseCursor(Game& game, bool visible) {
    if (game.MouseCursor) game.MouseCursor->Visible = visible;
}

void MoveMouseCursor(Game& game) {
    if (game.MouseCursor) game.MouseCursor->Move();
}

void DrawMouseCursor(Game& game) {
    if (game.MouseCursor) game.MouseCursor->Draw(game.canvas());
}

void CreatePagePicture(Game& game, float x, float y, std::string_view picture, std::string_view name) {
    game.raceScreens.GameMenuScreen =
        game.OmegaSprite1.Create<TGameMenuScreen>(game, x, y, 2000, picture, name, uint8_t{255}, true);
}

void KillPagePicture(Game& game) {
    if (game.raceScreens.GameMenuScreen) game.raceScreens.GameMenuScreen->Dead();
    game.raceScreens.GameMenuScreen = nullptr;
}

void CreatePageGui(Game& game) { game.raceScreens.GuiPage = game.OmegaGUI1.CreatePage("GUI2"); }

GuiButton* AddPageButton(Game& game, std::string_view picture, float x, float y, bool visible,
                         std::function<void()> onClick) {
    GuiButton* button = game.raceScreens.GuiPage->AddButton();
    const Picture* image = game.GameImageList.find(picture);
    button->NormalPicture = image;
    button->NormalTile = 0;
    button->HoverPicture = image;
    button->HoverTile = 1;
    if (image) {
        button->Width = image->tileWidth;
        button->Height = image->tileHeight;
    }
    button->X = x;
    button->Y = y;
    button->Visible = visible;
    button->OnClick = std::move(onClick);
    return button;
}

void DestroyPageGui(Game& game) {
    RaceScreenFields& rs = game.raceScreens;
    if (rs.GuiPage) game.OmegaGUI1.DestroyPage(rs.GuiPage);
    rs.GuiPage = nullptr;
    rs.Button1 = rs.Button2 = rs.Button3 = nullptr;
}

int CentredLeft(Game& game, std::string_view text, int x) {
    return x - game.canvas().textWidth(game.OmegaFont1, text) / 2;
}

}  // namespace zb
