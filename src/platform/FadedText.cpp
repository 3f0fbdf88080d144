#include "platform/FadedText.h"

#include <algorithm>
#include <cstddef>

namespace zb {
namespace {

// The alpha of the character at `index`, from its distance to the nearer end.
uint8_t AlphaAt(const FontSpec& font, size_t index, size_t length, int fadeLength) {
    const size_t fromEnd = std::min(index, length - 1 - index);
    if (fromEnd >= static_cast<size_t>(fadeLength)) return font.colour.a;
    return static_cast<uint8_t>(font.colour.a * (fromEnd + 1) / static_cast<size_t>(fadeLength + 1));
}

}  // namespace

void DrawTextWithFadedEnds(Canvas& canvas, const FontSpec& font, int x, int y, std::string_view text, int fadeLength) {
    fadeLength = std::max(fadeLength, 0);
    // Where the text before a character ends, measured over the shorter side: the pieces near
    // the right end would otherwise measure nearly the whole line each, every frame.
    const int whole = canvas.textWidth(font, text);
    auto leftOf = [&](size_t index) {
        return index <= text.size() / 2 ? canvas.textWidth(font, text.substr(0, index))
                                        : whole - canvas.textWidth(font, text.substr(index));
    };
    // Runs of characters of one alpha are drawn together, each where the text before it ends.
    for (size_t start = 0; start < text.size();) {
        const uint8_t alpha = AlphaAt(font, start, text.size(), fadeLength);
        size_t end = start + 1;
        while (end < text.size() && AlphaAt(font, end, text.size(), fadeLength) == alpha) ++end;
        FontSpec run = font;
        run.colour.a = alpha;
        canvas.drawText(run, x + leftOf(start), y, text.substr(start, end - start));
        start = end;
    }
}

}  // namespace zb
