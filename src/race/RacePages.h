#pragma once
// Pieces the in-race pages (results, pause, exit question) share.
#include <functional>
#include <string_view>

namespace zb {

struct Game;
class GuiButton;

void ShowMouseCursor(Game& game, bool visible);
// Lets the pointer animate and follow the mouse; draws it on top of what is drawn so far.
void MoveMouseCursor(Game& game);
void DrawMouseCursor(Game& game);
inline void MoveAndDrawMouseCursor(Game& game) {
    MoveMouseCursor(game);
    DrawMouseCursor(game);
}

// The page's picture (from the race pictures) at Z 2000, kept in GameMenuScreen.
void CreatePagePicture(Game& game, float x, float y, std::string_view picture, std::string_view name);
// Marks the page's picture dead and forgets it; the caller purges.
void KillPagePicture(Game& game);

// A fresh GUI page "GUI2" for the race page, kept in the race screen fields.
void CreatePageGui(Game& game);
// A picture button of the race pictures: tile 0 normally, tile 1 under the pointer.
GuiButton* AddPageButton(Game& game, std::string_view picture, float x, float y, bool visible,
                         std::function<void()> onClick);
// Destroys the GUI page with its buttons.
void DestroyPageGui(Game& game);

// Left edge of a text centred at x, as every page centres its texts.
int CentredLeft(Game& game, std::string_view text, int x);

}  // namespace zb
