/*
 * Gives the pages over a race their shared helpers: a picture sprite, picture buttons on a single
 * GUI page that is created when first needed, a check for a pending screen change, and pointer
 * calls that do nothing when there is no pointer.
 */
#include "race/RacePages.h"

#include "actors/TGameMenuScreen.h"
#include "shell/Game.h"
#include "shell/TCursor.h"

namespace zb {

RacePage::RacePage(Game& game, RaceScreen& race, TGameState state)
    : Screen(state), game_(game), race_(race), sprites_(game.OmegaSprite1), gui_(game.OmegaGUI1) {}

RacePage::~RacePage() = default;

void RacePage::CreatePagePicture(float x, float y, std::string_view picture, std::string_view name) {
    // Drawn at Z 2000 at full alpha; GameMenuScreen keeps the sprite so the page can reach it
    // later.
    GameMenuScreen = sprites_.Create<TGameMenuScreen>(game_, x, y, 2000, picture, name, uint8_t{255}, true);
}

GuiButton* RacePage::AddPageButton(std::string_view picture, float x, float y, bool visible,
                                   std::function<void()> onClick) {
    if (!gui_.Page()) gui_.Create();
    GuiButton* button = gui_.Page()->AddButton();
    const Picture* image = game_.GameImageList.find(picture);
    button->NormalPicture = image;
    button->NormalTile = 0;
    button->HoverPicture = image;
    button->HoverTile = 1;
    // When the picture is missing, the button's picture pointers are null and it keeps the size it
    // was made with.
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

bool RacePage::Leaving() const { return game_.screens.ChangeRequested(); }

void ShowMouseCursor(Game& game, bool visible) {
    if (game.MouseCursor) game.MouseCursor->Visible = visible;
}

void MoveMouseCursor(Game& game) {
    if (game.MouseCursor) game.MouseCursor->Move();
}

void DrawMouseCursor(Game& game) {
    if (game.MouseCursor) game.MouseCursor->Draw(game.canvas());
}

// A text 100 pixels wide, centred at 400, starts at 350.
int CentredLeft(Game& game, std::string_view text, int x) {
    return x - game.canvas().textWidth(game.OmegaFont1, text) / 2;
}

}  // namespace zb
