#pragma once
// The help page's key caps as the player has bound the race: a cap whose key no longer does
// its action is covered by a cap naming the key that does; with a pad attached, the pad's
// inputs are written beside each action.
#include <array>

namespace zb {

struct Game;
class THelpButton;

// `caps` in the order of the help page's key pictures (up, down, left, right, Ctrl, P, Space, Esc).
void DrawBoundKeyCaps(Game& game, const std::array<THelpButton*, 8>& caps);

}  // namespace zb
