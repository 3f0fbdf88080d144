#pragma once
// One screen of the game: a page of the menus, the race, or a page over the race. A screen
// owns what it shows (its GUI page, buttons, edit box, picture sprites and counters), so all
// of it goes when the screen object is destroyed. Its steps keep the handler names of the
// dispatch: Enter (set-up), Process (one frame), Leave (tear-down, for what must happen
// before the next screen is entered, such as storing a text or saving the settings).
// A screen never enters another one itself: it asks the shell for the next screen
// (ScreenHolder::Request), and the change is made between frames.
#include "shell/GameState.h"

namespace zb {

class Screen {
public:
    explicit Screen(TGameState state);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    TGameState State() const { return state_; }

    virtual void Enter() {}
    virtual void Process() = 0;
    virtual void Leave() {}
    // Back on top after the page over it has gone (pause, exit question); it is not entered again.
    virtual void Resume() {}
    // What the screen draws under its sprites, for a frame drawn over it while it waits (the
    // score notice). Most screens draw it as sprites, so nothing more.
    virtual void DrawBackdrop() {}
    // A screen that reads the game pad's inputs itself: the pad presses no page keys while it
    // is shown.
    virtual bool ReadsPad() const { return false; }
    // The window is no longer the one the player types into.
    virtual void FocusLost() {}

    // Screen objects alive in the whole program, for the tests that check none outlives its screen.
    static int LiveCount();

private:
    TGameState state_;
};

}  // namespace zb
