// Every text the game writes reads against the pictures behind it (contrast of at least
// 4.5:1, measured on the built pictures) and fits the space it is written in at 800x600.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/TRunningString.h"
#include "menus/MenuBackground.h"
#include "menus/MenuPage.h"
#include "support/ScreenAccess.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlWindow.h"
#include "support/CapturingCanvas.h"
#include "support/Colour.h"

namespace zb {
namespace {

using test::BuiltTile;
using test::Rgba;

constexpr double kReadable = 4.5;

// A picture as the screen shows it: drawn at (x, y) with an overall alpha; "grass" tiles the
// whole screen.
struct Layer {
    const char* container;
    const char* picture;
    int x = 0, y = 0;
    int alpha = 255;
};

class Scene {
public:
    explicit Scene(const std::vector<Layer>& layers) {
        for (const Layer& l : layers) tiles_.push_back({l, BuiltTile(l.container, l.picture)});
    }
    bool complete() const {
        return std::all_of(tiles_.begin(), tiles_.end(), [](const auto& t) { return static_cast<bool>(t.tile); });
    }
    Rgba At(int x, int y) const {
        Rgba c{0, 0, 0, 255};
        for (const auto& [layer, tile] : tiles_) {
            int px = x - layer.x, py = y - layer.y;
            if (std::string_view(layer.picture) == "grass") {
                px = ((px % tile.width()) + tile.width()) % tile.width();
                py = ((py % tile.height()) + tile.height()) % tile.height();
            }
            if (px < 0 || py < 0 || px >= tile.width() || py >= tile.height()) continue;
            Rgba top = tile.at(px, py);
            top.a = static_cast<uint8_t>(top.a * layer.alpha / 255);
            c = test::Over(top, c);
        }
        return c;
    }

private:
    struct Placed {
        Layer layer;
        BuiltTile tile;
    };
    std::vector<Placed> tiles_;
};

struct TextCase {
    const char* what;
    std::string text;
    int size;                // points, face "Arial Black"
    Rgba colour;
    int x, y;                // the text's top; x is its left edge, or its centre when `centred`
    bool centred;
    std::vector<Layer> behind;
};

const Layer kMainback{"data1.oil", "mainback"};
const Layer kVeil{"data1.oil", "spec_fon"};
const Layer kGrass{"data2.oil", "grass"};

std::vector<TextCase> Texts() {
    const Rgba greeting{15, 15, 15, 255}, menuTitle{167, 9, 24, 255}, choiceTitle{14, 58, 69, 255};
    const Rgba white{255, 255, 255, 255}, results{30, 30, 30, 255};
    const std::string hello = "Hello, Ann!         Your score is  0           Target score is:  300";
    const Layer options{"data1.oil", "scr_opt", 50, 211}, raceover{"data2.oil", "scr_raceover", 146, 129};
    return {
        {"greeting, main menu", hello, 10, greeting, 30, 16, false, {kMainback, {"data1.oil", "scr_title"}}},
        {"greeting, options and help", hello, 10, greeting, 30, 16, false, {kMainback, kVeil}},
        {"greeting, track choice", hello, 10, greeting, 30, 16, false, {kMainback, {"data1.oil", "scr_choose"}}},
        {"greeting, car choice", hello, 10, greeting, 30, 16, false, {kMainback, {"data1.oil", "scr_choosecar"}}},
        {"options title", "OPTIONS", 23, menuTitle, 418, 60, true, {kMainback, options, kVeil}},
        {"help title after the track page", "HELP", 23, choiceTitle, 418, 60, true, {kMainback, kVeil}},
        {"track title", "Track 12", 15, choiceTitle, 419, 68, true, {kMainback, {"data1.oil", "scr_choose"}}},
        {"car title", "Not avaible", 15, choiceTitle, 419, 68, true, {kMainback, {"data1.oil", "scr_choosecar"}}},
        {"track facts", "Opponents:", 13, white, 335, 501, false, {kMainback, {"data1.oil", "scr_choose"}}},
        {"options free text", "Zorbeline 12", 18, {220, 220, 220, 255}, 556, 390, false,
         {kMainback, options, kVeil, {"data1.oil", "Edit", 553, 388}}},
        {"name", "Alexander Jr", 23, {10, 10, 10, 255}, 256, 363, false,
         {kMainback, {"data1.oil", "scr_entername", 107, 104}, {"data1.oil", "e_name", 253, 363}}},
        {"race information", "Best Lap: 9:59:99", 11, white, 643, 90, false, {kGrass, {"data2.oil", "panel", 560, -3}}},
        {"results place", "8", 20, results, 518, 224, true, {kGrass, raceover}},
        {"results time", "9:59:99", 20, results, 518, 268, true, {kGrass, raceover}},
        {"results points", "100", 20, results, 518, 314, true, {kGrass, raceover}},
        {"results score", "99999", 20, results, 518, 361, true, {kGrass, raceover}},
        {"unlock message", "New tracks are avaible!", 20, results, 400, 480, true,
         {kGrass, raceover, {"data2.oil", "scr_av", 150, 465}}},
        {"loading", "LOADING...", 55, white, 326, 312, false, {{"data1.oil", "splash_back"}}},
    };
}

class TextReadability : public testing::Test {
protected:
    // Where the letters of a text lie: its width, and the band from the top of the capitals
    // to the baseline of its line.
    SDL_Rect LetterBand(const TextCase& t) {
        const FontSpec font{"Arial Black", t.size, {}};
        const int width = canvas.textWidth(font, t.text);
        const int em = t.size * FontSpec::kDotsPerInch / 72;
        return {t.centred ? t.x - width / 2 : t.x, t.y + em * 3 / 10, width, em * 6 / 10};
    }

    SdlWindow window;
    SdlCanvas canvas{window};
};

TEST_F(TextReadability, EveryTextContrastsWithThePicturesBehindIt) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    for (const TextCase& t : Texts()) {
        SCOPED_TRACE(t.what);
        const Scene scene(t.behind);
        ASSERT_TRUE(scene.complete());
        const SDL_Rect band = LetterBand(t);
        ASSERT_GT(band.w, 0) << "no font";
        std::vector<double> contrast;
        for (int y = band.y; y < band.y + band.h; ++y)
            for (int x = band.x; x < band.x + band.w; ++x) contrast.push_back(test::Contrast(t.colour, scene.At(x, y)));
        std::sort(contrast.begin(), contrast.end());
        // Nearly every pixel: a rule or the tip of a rounded corner may touch the band.
        EXPECT_GE(contrast[contrast.size() / 50], kReadable) << "worst " << contrast.front();
    }
}

// The radar's label is part of its picture, which is drawn half transparent over the ground.
TEST(RadarLabel, ReadsOverTheGround) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    constexpr int kRadarX = 541, kRadarY = 427, kRadarAlpha = 150;
    const Scene scene({kGrass, {"data2.oil", "radar", kRadarX, kRadarY, kRadarAlpha}});
    ASSERT_TRUE(scene.complete());
    // The label plate spans x 19..103, y 70..86 of the picture; its left end holds no letters.
    Rgba brightest{};
    for (int y = 72; y < 85; ++y)
        for (int x = 30; x < 92; ++x) {
            const Rgba c = scene.At(kRadarX + x, kRadarY + y);
            if (test::Luminance(c) > test::Luminance(brightest)) brightest = c;
        }
    EXPECT_GE(test::Contrast(brightest, scene.At(kRadarX + 24, kRadarY + 78)), kReadable);
}

// The bounds each text must stay within: the plate, box or panel it is written on.
struct Fit {
    const char* what;
    std::string text;
    int size;
    int left, right;  // the space it has
    int x;            // where it starts, or its centre
    bool centred;
};

TEST_F(TextReadability, EveryTextFitsItsSpace) {
    const std::vector<Fit> fits = {
        {"options title", "OPTIONS", 23, 318, 518, 418, true},
        {"track title", "Track 12", 15, 290, 548, 419, true},
        {"car title", "Not avaible", 15, 290, 548, 419, true},
        {"track facts", "Opponents:", 13, 330, 455, 335, false},
        {"best time", "9:59:99", 13, 440, 630, 480, true},
        {"options free text, twelve characters", "Zorbeline 12", 18, 553, 753, 556, false},
        {"name, twelve characters", "Alexander Jr", 23, 253, 493, 256, false},
        {"race information", "Best Lap: 9:59:99", 11, 560, 796, 643, false},
        {"position", "8/8", 11, 560, 796, 750, false},
        {"results time", "9:59:99", 20, 436, 600, 518, true},
        {"results score", "99999", 20, 436, 600, 518, true},
        {"unlock message", "New tracks are avaible!", 20, 150, 650, 400, true},
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.what);
        const int width = canvas.textWidth(FontSpec{"Arial Black", f.size, {}}, f.text);
        ASSERT_GT(width, 0) << "no font";
        const int left = f.centred ? f.x - width / 2 : f.x;
        EXPECT_GE(left, f.left);
        EXPECT_LE(left + width, f.right);
    }
}

// The greeting scrolls through a window of 100 characters: wherever the message stands, the
// window stays on its plate and clear of the corner light.
TEST(GreetingLine, EveryWindowOfTheMessageFitsItsPlate) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::ScreenshotGame shots;
    Game& game = shots.game;
    game.PlayerName = "WWWWWWWWWWWW";
    game.Score = 99999;
    game.TargetScore = 99999;
    game.screens.GoTo(gsEnterName);  // the intro's tear-down makes the menu background
    const MenuBackground* background = test::ScreenOf<MenuPage>(game).Scenery().Background();
    ASSERT_TRUE(background && background->RunningString);
    const std::string text = background->RunningString->Text;
    constexpr int kPlateRight = 722;  // the light in the top-right corner starts at x 728
    int widest = 0;
    for (size_t start = 0; start < text.size(); ++start) {
        std::string window = text.substr(start, TRunningString::kWindowLength);
        if (window.size() < TRunningString::kWindowLength) window += text.substr(0, TRunningString::kWindowLength - window.size());
        widest = std::max(widest, game.canvas().textWidth(FontSpec{"Arial Black", 10, {}}, window));
    }
    EXPECT_GT(widest, 0) << "no font";
    EXPECT_LE(30 + widest, kPlateRight - 4);
}

// The window of 100 characters cuts words at both ends; the characters there fade out, so no
// word ends hard mid-way. Measured on the main menu's drawn frame: how much darker than the plate
// a letter's darkest pixel is, at the window's ends and in its middle.
TEST(GreetingLine, FadesAtBothEndsOfItsWindow) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::ScreenshotGame shots;
    Game& game = shots.game;
    game.screens.GoTo(gsEnterName);
    game.screens.GoTo(gsMainMenu);
    shots.runner.Step(30);
    TRunningString& greeting = *test::ScreenOf<MenuPage>(game).Scenery().Background()->RunningString;
    std::string text(TRunningString::kWindowLength, '.');
    text.front() = text[TRunningString::kWindowLength / 2] = text.back() = 'W';
    greeting.SetText(text);
    greeting.LastCharWidth = greeting.WidthOfW;  // the next letter leaves in nine frames:
    greeting.ScrollTimer = 1;                    // this frame draws the window as set
    const std::vector<uint32_t>& frame = shots.Shoot("greeting-faded-ends");
    ASSERT_EQ(greeting.Window, text);

    const FontSpec& font = game.OmegaFont2;
    auto ink = [&](size_t index) {
        const int left = 30 + game.canvas().textWidth(font, std::string_view(text).substr(0, index));
        const int right = 30 + game.canvas().textWidth(font, std::string_view(text).substr(0, index + 1));
        double darkest = 1, lightest = 0;
        for (int y = 16; y < 16 + font.lineHeight(); ++y)
            for (int x = left; x < right; ++x) {
                const uint32_t p = frame[static_cast<size_t>(y * kScreenWidth + x)];
                const double l = test::Luminance({uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255});
                darkest = std::min(darkest, l);
                lightest = std::max(lightest, l);
            }
        return lightest - darkest;
    };
    const double middle = ink(TRunningString::kWindowLength / 2);
    ASSERT_GT(middle, 0.3) << "no greeting drawn";
    EXPECT_LT(ink(0), middle / 3) << "first letter";
    EXPECT_LT(ink(TRunningString::kWindowLength - 1), middle / 3) << "last letter";
}

}  // namespace
}  // namespace zb
