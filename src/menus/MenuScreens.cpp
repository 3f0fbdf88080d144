/*
 * Fills the game's screen table with the handlers of the menu pages listed in kPages. Each entry
 * pairs a game state with three free functions: one for entering the page, one for leaving it and
 * one for processing it. RegisterMenuScreens wraps each function in a lambda that holds the game
 * by reference, so the Game must outlive the handlers.
 */
#include "menus/MenuScreens.h"

#include "menus/MenuPages.h"
#include "shell/Game.h"

namespace zb {

namespace {

struct PageEntry {
    TGameState state;
    void (*enter)(Game&);
    void (*leave)(Game&);
    void (*process)(Game&);
};

constexpr PageEntry kPages[] = {
    {gsIntro, EnterIntro, LeaveIntro, ProcessIntro},
    {gsEnterName, EnterNameEntry, LeaveNameEntry, ProcessNameEntry},
    {gsMainMenu, EnterMainMenu, LeaveMainMenu, ProcessMainMenu},
    {gsExitGame, EnterExitGame, LeaveExitGame, ProcessExitGame},
    {gsChooseTrack, EnterTrackChoice, LeaveTrackChoice, ProcessTrackChoice},
    {gsChooseCar, EnterCarChoice, LeaveCarChoice, ProcessCarChoice},
    {gsOptions, EnterOptions, LeaveOptions, ProcessOptions},
    {gsHelp, EnterHelp, LeaveHelp, ProcessHelp},
};

}  // namespace

void RegisterMenuScreens(Game& game) {
    for (const PageEntry& page : kPages) {
        // The state's numeric value is the table index, so listing a state twice would overwrite
        // its earlier handlers.
        game.screens[static_cast<size_t>(page.state)] = ScreenHandlers{
            [&game, f = page.enter] { f(game); },
            [&game, f = page.leave] { f(game); },
            [&game, f = page.process] { f(game); },
        };
    }
}

}  // namespace zb
