#pragma once
// What the track and car choice pages share: a ring of catalogue entries, four buttons that
// slide in, and the keys Escape, Enter, Right and Left.
#include <array>
#include <string_view>

#include "shell/GameState.h"

namespace zb {

struct Game;

struct SlidingButton {
    std::string_view picture;
    float startX, y, targetX, step;
};
using ChoiceButtons = std::array<SlidingButton, 4>;  // next, previous, back, race

// The four buttons of the layout, with their click handlers.
void AddChoiceButtons(Game& game, const ChoiceButtons& buttons, const std::array<void (*)(Game&), 4>& handlers);

// Handles the first released key of Escape, Enter, Right, Left. True when one acted: the
// frame ends there.
bool ChoiceKeys(Game& game, TGameState page, TGameState back, bool selectedUnlocked);

// Slides the buttons during the page's first 26 frames.
void SlideChoiceButtons(Game& game, const ChoiceButtons& buttons);

// Stepping round a ring of entries 0..last.
inline int RingNext(int index, int last) { return index >= last ? 0 : index + 1; }
inline int RingPrevious(int index, int last) { return index <= 0 ? last : index - 1; }

// The track page's texts.
void DrawTrackInfo(Game& game);

}  // namespace zb
