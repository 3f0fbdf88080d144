/*
 * Maps each race action to the inputs bound to it in the keyboard and pad bindings, then checks
 * those inputs in the game's key arrays and in the pad's arrays, so both devices count for every
 * action.
 */
#include "shell/RaceControls.h"

#include "shell/Game.h"

namespace zb {

namespace {

// Input 0 or below, and any input at or past the array size, is skipped, so a binding never
// indexes outside the array.
bool Valid(int input, size_t count) { return input > 0 && static_cast<size_t>(input) < count; }

template <size_t N>
bool AnyHeld(const ActionBindings::Inputs& inputs, const std::array<bool, N>& down) {
    for (int input : inputs)
        if (Valid(input, N) && down[static_cast<size_t>(input)]) return true;
    return false;
}

template <size_t N>
bool TakeReleases(const ActionBindings::Inputs& inputs, std::array<bool, N>& down, std::array<bool, N>& released) {
    bool taken = false;
    for (int input : inputs) {
        if (!Valid(input, N) || !released[static_cast<size_t>(input)]) continue;
        released[static_cast<size_t>(input)] = false;
        down[static_cast<size_t>(input)] = false;
        taken = true;
    }
    return taken;
}

}  // namespace

bool ActionHeld(const Game& game, RaceAction action) {
    const Comfort& c = game.comfort;
    return AnyHeld(c.preferences.keys.of(action), game.KeyDown) || AnyHeld(c.preferences.pad.of(action), c.pad.Down);
}

// Both calls run before the results are combined, so a key and a pad button released in the same
// frame both lose their markers; with || in one expression, a taken key would leave the pad's
// markers set.
bool TakeActionRelease(Game& game, RaceAction action) {
    Comfort& c = game.comfort;
    const bool key = TakeReleases(c.preferences.keys.of(action), game.KeyDown, game.KeyReleased);
    const bool button = TakeReleases(c.preferences.pad.of(action), c.pad.Down, c.pad.Released);
    return key || button;
}

int FirstKey(const Game& game, RaceAction action) { return game.comfort.preferences.keys.of(action)[0]; }

}  // namespace zb
