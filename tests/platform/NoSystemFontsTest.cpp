// Run by CTest with fontconfig pointed at a set-up that knows no font (no-system-fonts.conf):
// every text of the menu pages and of the race must still be drawn, from the fonts the game
// carries in Data/fonts, and a game without any font says so once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "menus/MenuPage.h"
#include "support/ScreenAccess.h"
#include "platform/ForwardingCanvas.h"
#include "platform/Keys.h"
#include "platform/sdl/SdlPlatform.h"
#include "race/HeadlessRace.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"
#include "shell/GameRunner.h"
#include "shell/Screens.h"
#include "support/TempDir.h"

namespace zb {
namespace {

// Passes every call on; while checking, compares the frame around each text drawn on the
// screen and notes the texts that changed no pixel.
class TextCheckingCanvas : public ForwardingCanvas<SdlCanvas> {
public:
    using ForwardingCanvas::ForwardingCanvas;

    // A text counts as visible if it has a non-space character and overlaps the screen
    // horizontally. When checking, the whole frame is read before and after drawing it. If the
    // frame cannot be read (empty "before"), the text counts as blank, not drawn.
    void drawText(const FontSpec& font, int x, int y, std::string_view text) override {
        const bool visible = text.find_first_not_of(' ') != std::string_view::npos && x < kScreenWidth &&
                             x + textWidth(font, text) > 0;
        if (!checking || !visible) return target().drawText(font, x, y, text);
        const std::vector<uint32_t> before = target().readFrame();
        target().drawText(font, x, y, text);
        const std::vector<uint32_t> after = target().readFrame();
        const bool drawn = !before.empty() && before != after;
        (drawn ? drawnTexts : blankTexts).insert(std::string(text));
    }

    // Tests switch this on for a single frame only. The two sets gather texts across every checked
    // frame.
    bool checking = false;
    std::set<std::string> drawnTexts, blankTexts;
};

TEST(NoSystemFonts, TheSystemOffersNoFontInThisRun) {
    EXPECT_TRUE(FontFinder().find("Arial Black").empty())
        << "fontconfig still finds fonts; FONTCONFIG_FILE must point at no-system-fonts.conf";
}

TEST(NoSystemFonts, EveryMenuPageDrawsItsTextsFromTheCarriedFonts) {
    const std::filesystem::path bin = ZB_BIN_DIR;
    test::TempDir work;
    // A temporary work folder keeps anything the game writes out of real folders.
    SdlPlatform sdl({.dataRoot = bin, .workDir = work.path()});
    TextCheckingCanvas canvas(sdl.canvas());
    Game game(Platform{canvas, sdl.audio(), sdl.window(), sdl.pictures(), bin, work.path()});
    RegisterScreens(game);
    GameRunner runner(game);
    FormCreate(game);
    game.PlayerName = "Ann";
    FormShow(game);

    // Checks one frame. blankTexts is never cleared, so a blank text on an earlier page also fails
    // every later page. The begin() in the message is read only on failure, when the set is not
    // empty.
    auto checkPage = [&](const char* page) {
        canvas.drawnTexts.clear();
        canvas.checking = true;
        runner.Frame();
        canvas.checking = false;
        EXPECT_FALSE(canvas.drawnTexts.empty()) << page << " drew no text";
        EXPECT_TRUE(canvas.blankTexts.empty()) << page << ": \"" << *canvas.blankTexts.begin() << "\" left no mark";
    };
    test::ScreenOf<MenuPage>(game).FrameCount = 549;
    runner.Step(1);
    test::ScreenOf<MenuPage>(game).FrameCount = 50;
    runner.Step(35);
    checkPage("name entry");
    // Return leaves name entry; the 27 steps before each check let the next page come up before
    // its frame is checked.
    runner.PressKey(vk::Return);
    runner.Step(27);
    checkPage("main menu");
    for (auto [page, name] : {std::pair{gsChooseTrack, "track choice"}, std::pair{gsOptions, "options"}}) {
        game.screens.GoTo(page);
        runner.Step(27);
        checkPage(name);
    }
    // Any message the window showed, such as the missing-font notice, fails the test. front() is
    // read only when messages is not empty.
    EXPECT_TRUE(sdl.window().messages().empty()) << sdl.window().messages().front();
}

TEST(NoSystemFonts, TheRaceHudDrawsItsTextsFromTheCarriedFonts) {
    const std::filesystem::path bin = ZB_BIN_DIR;
    SdlPlatform sdl({.dataRoot = bin, .workDir = {}});
    TextCheckingCanvas canvas(sdl.canvas());
    HeadlessRaceOptions o;
    o.dataRoot = bin;
    o.maxFrames = 300;
    // Only frame 290 of the 300 is checked.
    o.beforeFrame = [&canvas](Game&, int frame) { canvas.checking = frame == 290; };
    RunHeadlessRace(o, &canvas, &sdl.pictures());
    // The labels keep the trailing spaces the HUD draws them with, since drawnTexts holds texts
    // exactly as drawn.
    for (const char* label : {"Lap:            ", "Position:   "})
        EXPECT_TRUE(canvas.drawnTexts.count(label)) << "\"" << label << "\" not drawn";
    EXPECT_TRUE(canvas.blankTexts.empty()) << "\"" << *canvas.blankTexts.begin() << "\" left no mark";
    EXPECT_TRUE(sdl.window().messages().empty());
}

TEST(NoSystemFonts, AGameWithoutItsFontsSaysSoOnceInsteadOfDrawingNothingSilently) {
    SdlWindow window;
    SdlText text(window.renderer());
    test::TempDir noFonts;
    std::vector<std::string> told;
    // A fonts folder with nothing in it: every face and size must draw nothing and measure 0, yet
    // the callback must fire only once over all six lookups, and its message must name Data/fonts.
    text.useFonts(FontFinder(noFonts.path()), [&](const std::string& message) { told.push_back(message); });
    for (const char* face : {"Arial Black", "Arial", "Friday13"})
        for (int size : {11, 23}) {
            text.draw(FontSpec{face, size, {}}, 0, 0, "Lap:");
            EXPECT_EQ(text.width(FontSpec{face, size, {}}, "Lap:"), 0);
        }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Data/fonts"), std::string::npos) << told[0];
}

}  // namespace
}  // namespace zb
