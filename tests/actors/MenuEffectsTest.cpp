// The menu effects: fading lights, sliding intro pictures, the scrolling greeting, help keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "WorldFixture.h"
#include "actors/THelpButton.h"
#include "actors/TLight.h"
#include "actors/TRunningString.h"
#include "actors/TSplashSquare.h"

namespace zb::test {
namespace {

// Registers the menu pictures at their tile sizes; the tile counts bound the patterns below, e.g.
// "splash_cars" has 5 tiles and "up_hb" has 8, which is why the help key wraps from 7 to 0.
class MenuEffects : public WorldFixture {
protected:
    MenuEffects() {
        AddPicture(game.OmegaImageList1, "light1", 64, 32);
        AddPicture(game.OmegaImageList1, "light2", 64, 32);
        AddPicture(game.OmegaImageList1, "splash_square", 100, 100);
        AddPicture(game.OmegaImageList1, "splash_cars", 120, 60, 5);
        AddPicture(game.OmegaImageList1, "up_hb", 40, 40, 8);
    }
};

TEST_F(MenuEffects, LightStaysDarkThenFadesInAndOutAndWaitsAgain) {
    auto* light = engine.Create<TLight>(game, 728.0, 4.0, 0);
    ASSERT_GE(light->DarkTime, 200);
    ASSERT_LE(light->DarkTime, 399);
    // DarkTime is drawn at creation, so the test reads it back and derives every expected frame
    // from it.
    const int dark = light->DarkTime;
    std::vector<int> alpha;
    // Two whole cycles of dark time plus roughly 510 lit frames each, so the second fade-in is
    // also recorded.
    for (int frame = 0; frame < 2 * (dark + 520); ++frame) {
        light->Move();
        alpha.push_back(light->Alpha);
    }
    // Index of the first non-zero alpha at or after `from`, or the vector's size if the light
    // never comes on.
    auto firstLit = [&](size_t from) {
        return static_cast<int>(std::find_if(alpha.begin() + static_cast<long>(from), alpha.end(),
                                             [](int a) { return a > 0; }) - alpha.begin());
    };
    const int lit = firstLit(0);
    EXPECT_EQ(lit, dark);  // moves 1..DarkTime stay dark; the next one brightens
    EXPECT_EQ(alpha[static_cast<size_t>(lit + 254)], 255);
    EXPECT_EQ(*std::max_element(alpha.begin(), alpha.end()), 255);
    const int out = static_cast<int>(std::find(alpha.begin() + lit, alpha.end(), 0) - alpha.begin());
    EXPECT_EQ(out - lit, 510);  // 255 up, one frame turning, 254 down to 0
    // After the frame that reaches zero, one frame turns round, then the same dark time again.
    EXPECT_EQ(firstLit(static_cast<size_t>(out)) - out, dark + 2);
}

// Starting at -103, the square holds for two moves, then steps 28 px on every second move: -103,
// -75, -47, -19.
TEST_F(MenuEffects, SplashSquareStepsEveryOtherFrameAfterTheThird) {
    auto* square = engine.Create<TSplashSquare>(game, -103.0, 150.0, 255, TSplashSquare::kSquare);
    std::vector<float> xs;
    for (int frame = 0; frame < 7; ++frame) {
        square->Move();
        xs.push_back(square->X);
    }
    EXPECT_EQ(xs, (std::vector<float>{-103, -103, -75, -75, -47, -47, -19}));
}

// 40 moves of 2.5 px carry the cars from -100 to exactly 0; the starting tile is picked below the
// 5 tiles.
TEST_F(MenuEffects, SplashCarsGlideTwoAndAHalfPixelsAFrame) {
    auto* cars = engine.Create<TSplashSquare>(game, -100.0, 6.0, 255, TSplashSquare::kCars);
    EXPECT_LT(cars->PatternIndex, 5);
    for (int frame = 0; frame < 40; ++frame) cars->Move();
    EXPECT_FLOAT_EQ(cars->X, 0.0f);
}

TEST_F(MenuEffects, HelpKeyAdvancesOneTileEveryTenFramesAndWraps) {
    // Created at X 259, the key sits 20 px further left and starts hidden.
    auto* key = engine.Create<THelpButton>(game, 259.0, 233.0, 0);
    EXPECT_FALSE(key->Visible);
    EXPECT_FLOAT_EQ(key->X, 239.0f);
    key->PatternIndex = 6;
    std::vector<int> tiles;
    for (int frame = 1; frame <= 30; ++frame) {
        key->Move();
        // Sampling at frame 9 catches the tile just before the first change; frames 10, 20 and 30
        // then give 7, 0 (wrapped at 8 tiles) and 1.
        if (frame % 10 == 0 || frame == 9) tiles.push_back(key->PatternIndex);
    }
    EXPECT_EQ(tiles, (std::vector<int>{6, 7, 0, 1}));
}

class RunningString : public MenuEffects {};

TEST_F(RunningString, GreetingWithStartValuesIs338Characters) {
    // A 12-character name makes the total 100 leading blanks, the greeting line and the
    // 107-character credits: 338.
    game.PlayerName = "Twelve_chars";
    auto* text = engine.Create<TRunningString>(game);
    EXPECT_EQ(text->Text.size(), 338u);
    EXPECT_EQ(text->Text.find_first_not_of(' '), 100u);
    EXPECT_EQ(text->Window, std::string(100, ' '));
    EXPECT_NE(text->Text.find("Hello, Twelve_chars!         Your score is  0           Target score is:  300"
                              "           Cars avaible: 2           Tracks avaible: 3"),
              std::string::npos);
    EXPECT_EQ(text->Text.substr(338 - 107), TRunningString::Credits());
}

TEST_F(RunningString, CreditsAreBlanksANoticeBlanksAndAFarewell) {
    // Layout: 19 blanks, a notice up to the first double blank, 26 blanks, then one word followed
    // by a single blank.
    const std::string credits(TRunningString::Credits());
    ASSERT_EQ(credits.size(), 107u);
    EXPECT_EQ(credits.substr(0, 19), std::string(19, ' '));
    EXPECT_NE(credits[19], ' ');
    const size_t noticeEnd = credits.find("  ", 19);
    ASSERT_NE(noticeEnd, std::string::npos);
    const std::string notice = credits.substr(19, noticeEnd - 19);
    EXPECT_NE(notice.find("2006"), std::string::npos);
    EXPECT_NE(notice.find("Zorbeline"), std::string::npos);
    EXPECT_EQ(credits.substr(noticeEnd, 26), std::string(26, ' '));
    const std::string farewell = credits.substr(noticeEnd + 26);
    EXPECT_EQ(farewell.back(), ' ');
    EXPECT_EQ(farewell.find(' '), farewell.size() - 1);  // one word, one blank
    EXPECT_GT(farewell.size(), 1u);
}

// Each character stays for 9 × its width / the width of "W" frames, rounded half to even, at least
// 1, and 1 when "W" has no width.
TEST_F(RunningString, EachCharacterWaitsNineFramesPerWidthOfW) {
    struct Case {
        int charWidth, wWidth;
        int frames;
    };
    const Case cases[] = {
        {12, 12, 9},  // "W" itself
        {3, 12, 2},   // a narrow blank: 2.25 frames
        {1, 2, 4},    // 4.5 rounds to the even 4
        {5, 6, 8},    // 7.5 rounds to the even 8
        {1, 12, 1},   // 0.75 rounds to 1
        {0, 12, 1},   // a zero-width character: never fewer than one frame
        {0, 0, 1},    // no font at all: no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charWidth << "/" << c.wWidth);
        canvas.widthOf = [&](std::string_view s) { return s == "W" ? c.wWidth : c.charWidth; };
        auto* text = engine.Create<TRunningString>(game);
        // The text rotates left, so the leading 'n' moves to the end after the first Move; 200
        // filler characters keep the string longer than the 100-character window.
        text->SetText("n" + std::string(200, 'x'));
        text->Move();  // the first character leaves at once
        ASSERT_EQ(text->Text.back(), 'n');
        const std::string after = text->Text;
        int frames = 1;
        // Counts moves until Text changes again, capped at 50 so a stuck string cannot loop
        // forever.
        for (text->Move(); text->Text == after && frames < 50; text->Move()) ++frames;
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(text->Window, text->Text.substr(0, 100));
        // Removes this string before the next case creates a fresh one with a new width function.
        text->Dead();
    }
}

}  // namespace
}  // namespace zb::test
