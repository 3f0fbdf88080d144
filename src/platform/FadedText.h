#pragma once
// Text whose ends fade out: a line cut from a longer message by a fixed window (the scrolling
// greeting) shows no word cut hard at either end.
#include <string_view>

#include "platform/Canvas.h"

namespace zb {

// Draws `text` at (x, y) as Canvas::drawText does, the first and the last `fadeLength`
// characters growing fainter toward the ends: the character k places from an end (0 at the
// end) has (k + 1) / (fadeLength + 1) of the font's alpha.
void DrawTextWithFadedEnds(Canvas& canvas, const FontSpec& font, int x, int y, std::string_view text, int fadeLength);

}  // namespace zb
