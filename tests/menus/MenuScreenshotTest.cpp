// Every menu page drawn for real on the offscreen SDL renderer with the built pictures: each
// page must show a picture, not a blank screen. The frames are kept as PNG files in
// bin/screenshots for a look.
#include <gtest/gtest.h>

#include <set>

#include "menus/MenuPage.h"
#include "support/ScreenAccess.h"
#include "platform/Keys.h"
#include "shell/Screens.h"
#include "support/CapturingCanvas.h"

namespace zb {
namespace {

size_t DistinctColours(const std::vector<uint32_t>& pixels) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i < pixels.size(); i += 97) colours.insert(pixels[i]);
    return colours.size();
}

TEST(MenuScreenshots, EveryPageShowsItsPictures) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::ScreenshotGame shots;
    Game& game = shots.game;
    GameRunner& runner = shots.runner;
    ASSERT_FALSE(game.OmegaImageList1.empty());
    auto shoot = [&](const char* name) { EXPECT_GT(DistinctColours(shots.Shoot(name)), 20u) << name << " looks blank"; };

    // Frame counts are moved ahead where a page only waits, to keep the software renderer's work small.
    test::ScreenOf<MenuPage>(game).FrameCount = 320;
    runner.Step(5);
    shoot("intro");
    test::ScreenOf<MenuPage>(game).FrameCount = 549;
    runner.Step(1);
    test::ScreenOf<MenuPage>(game).FrameCount = 50;
    runner.Step(25);
    shoot("name-entry");
    runner.PressKey(vk::Return);
    runner.Step(27);
    shoot("main-menu");
    for (auto [page, name] : {std::pair{gsChooseTrack, "track-choice"}, std::pair{gsChooseCar, "car-choice"},
                              std::pair{gsOptions, "options"}, std::pair{gsHelp, "help"},
                              std::pair{gsExitGame, "quit-question"}}) {
        game.screens.GoTo(page);
        runner.Step(27);
        shoot(name);
    }
    game.screens.GoTo(gsHelp);
    runner.Step(27);  // the buttons have slid in
    test::ScreenOf<MenuPage>(game).Button[1]->OnClick();
    runner.Step(9);
    shoot("help-keys");
    test::ScreenOf<MenuPage>(game).Button[1]->OnClick();
    runner.Step(1);
    shoot("help-3");
}

}  // namespace
}  // namespace zb
