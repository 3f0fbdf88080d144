#pragma once
// What the pages over the race (results, pause, exit question) share: the race screen below
// them, frozen, their picture from the race pictures at Z 2000, their GUI page, the pointer.
#include <functional>
#include <string_view>

#include "shell/PageGui.h"
#include "shell/PageSprites.h"
#include "shell/Screen.h"

namespace zb {

struct Game;
class GuiButton;
class RaceScreen;
class TGameMenuScreen;

class RacePage : public Screen {
public:
    RacePage(Game& game, RaceScreen& race, TGameState state);
    ~RacePage() override;

    TGameMenuScreen* GameMenuScreen = nullptr;  // the page's picture
    GuiList* GuiPage() const { return gui_.Page(); }

protected:
    // The page's picture at Z 2000.
    void CreatePagePicture(float x, float y, std::string_view picture, std::string_view name);
    // A picture button of the race pictures on the page's GUI page (made on first use): tile 0
    // normally, tile 1 under the pointer.
    GuiButton* AddPageButton(std::string_view picture, float x, float y, bool visible, std::function<void()> onClick);
    bool Leaving() const;

    Game& game_;
    RaceScreen& race_;
    PageSprites sprites_;
    PageGui gui_;
};

void ShowMouseCursor(Game& game, bool visible);
// Lets the pointer animate and follow the mouse; draws it on top of what is drawn so far.
void MoveMouseCursor(Game& game);
void DrawMouseCursor(Game& game);
inline void MoveAndDrawMouseCursor(Game& game) {
    MoveMouseCursor(game);
    DrawMouseCursor(game);
}

// Left edge of a text centred at x in the race pages' font, as every page centres its texts.
int CentredLeft(Game& game, std::string_view text, int x);

}  // namespace zb
