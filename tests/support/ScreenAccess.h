#pragma once
// Reaches the screen objects a test looks at: the current screen, or the race under a page
// shown over it.
#include <stdexcept>

#include "shell/Game.h"

namespace zb::test {

template <class S>
S* FindScreen(const Game& game) {
    if (auto* s = dynamic_cast<S*>(game.screens.Current())) return s;
    return dynamic_cast<S*>(game.screens.Beneath());
}

// The screen of that class; fails the test with an exception when there is none.
template <class S>
S& ScreenOf(const Game& game) {
    S* s = FindScreen<S>(game);
    if (!s) throw std::logic_error("no such screen is shown");
    return *s;
}

}  // namespace zb::test
