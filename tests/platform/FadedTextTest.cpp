/*
 * Checks DrawTextWithFadedEnds, which may draw a text in several pieces, each with its own alpha.
 * PieceCanvas records every drawText call. Draw puts the pieces back into one text, with one alpha
 * per character, and checks that each piece starts where the previous text ended.
 */
#include "platform/FadedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NullPlatform.h"

namespace zb {
namespace {

struct Piece {
    int x;
    std::string text;
    int alpha;
};

class PieceCanvas : public NullCanvas {
public:
    // Only x, the text and the font's alpha are kept; y is ignored.
    void drawText(const FontSpec& font, int x, int, std::string_view text) override {
        pieces.push_back({x, std::string(text), font.colour.a});
    }
    std::vector<Piece> pieces;
};

// Every character with the alpha it was drawn with, and where its piece began.
struct Drawn {
    std::string text;
    std::vector<int> alphas;
};

// Always draws at x 30, y 16, with a dark grey font whose alpha defaults to fully opaque.
Drawn Draw(std::string_view text, int fadeLength, uint8_t fontAlpha = 255) {
    PieceCanvas canvas;
    const FontSpec font{"Arial", 10, Colour{15, 15, 15, fontAlpha}};
    DrawTextWithFadedEnds(canvas, font, 30, 16, text, fadeLength);
    Drawn drawn;
    for (const Piece& p : canvas.pieces) {
        // The start of each piece must equal 30 plus the canvas-measured width of everything drawn
        // so far. Any gap or overlap between pieces fails here.
        EXPECT_EQ(p.x, 30 + canvas.textWidth(font, drawn.text)) << "\"" << p.text << "\" does not follow on";
        drawn.text += p.text;
        // Every character of a piece gets that piece's alpha.
        drawn.alphas.insert(drawn.alphas.end(), p.text.size(), p.alpha);
    }
    return drawn;
}

TEST(FadedText, TheWholeTextFollowsOnWithItsEndsFadingOut) {
    const std::string text = "Your score is  1234           Target score is:  300";
    // With a fade of 4, the alphas step by 255/5: 51, 102, 153, 204, and then 255 from the fifth
    // character on. Each end fades the same way, so exactly 8 characters fall below 255.
    const Drawn drawn = Draw(text, 4);
    EXPECT_EQ(drawn.text, text);
    const std::vector<int> left(drawn.alphas.begin(), drawn.alphas.begin() + 5);
    const std::vector<int> right(drawn.alphas.rbegin(), drawn.alphas.rbegin() + 5);
    EXPECT_EQ(left, (std::vector<int>{51, 102, 153, 204, 255}));
    EXPECT_EQ(right, left);
    EXPECT_EQ(std::count(drawn.alphas.begin(), drawn.alphas.end(), 255), static_cast<long>(text.size()) - 8);
}

// Fades longer than the text meet in the middle ("abc" gives 51, 102, 51), and a negative fade
// counts as none. The font's own alpha scales the steps: 120 with a fade of 2 gives 40, 80, 120.
TEST(FadedText, ShortTextsNoFadeAndFaintFonts) {
    const struct {
        const char* what;
        std::string text;
        int fadeLength;
        uint8_t fontAlpha;
        std::vector<int> alphas;
    } cases[] = {
        {"shorter than both fades", "abc", 4, 255, {51, 102, 51}},
        {"one character", "a", 4, 255, {51}},
        {"nothing", "", 4, 255, {}},
        {"no fade", "abc", 0, 255, {255, 255, 255}},
        {"a fade below nothing is none", "abc", -3, 255, {255, 255, 255}},
        {"the font's own alpha scales the fade", "abcdef", 2, 120, {40, 80, 120, 120, 80, 40}},
    };
    for (const auto& c : cases) {
        const Drawn drawn = Draw(c.text, c.fadeLength, c.fontAlpha);
        EXPECT_EQ(drawn.text, c.text) << c.what;
        EXPECT_EQ(drawn.alphas, c.alphas) << c.what;
    }
}

}  // namespace
}  // namespace zb
