// The preferences page in each of its states, and the help page's key caps as bound, drawn on
// the offscreen SDL renderer with the built pictures and kept in bin/screenshots for a look.
#include <gtest/gtest.h>

#include <set>

#include "menus/MenuPage.h"
#include "menus/PreferencesPage.h"
#include "platform/Keys.h"
#include "platform/PadInputs.h"
#include "support/CapturingCanvas.h"
#include "support/ScreenAccess.h"

namespace zb {
namespace {

TEST(PreferencesScreenshots, EveryStateOfThePreferencesPageAndTheBoundKeyCaps) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::ScreenshotGame shots;
    Game& game = shots.game;
    GameRunner& runner = shots.runner;
    auto shoot = [&](const char* name) {
        const std::vector<uint32_t>& pixels = shots.Shoot(name);
        std::set<uint32_t> colours;
        for (size_t i = 0; i < pixels.size(); i += 97) colours.insert(pixels[i]);
        EXPECT_GT(colours.size(), 20u) << name << " looks blank";
    };
    auto press = [&](int key) {
        runner.PressKey(key);
        runner.Step(1);
    };
    auto page = [&]() -> PreferencesPage& { return test::ScreenOf<PreferencesPage>(game); };

    game.screens.GoTo(gsMainMenu);
    game.screens.GoTo(gsPreferences);
    runner.Step(20);  // the back button has slid in
    shoot("preferences");

    press(vk::Return);  // the accelerate key
    ASSERT_TRUE(page().Capturing());
    shoot("preferences-key-capture");
    press(vk::Space);  // the handbrake's: refused
    shoot("preferences-key-refused");
    press(vk::Escape);

    press(vk::Right);  // over to the accelerate pad button
    press(vk::Return);
    ASSERT_TRUE(page().Capturing());
    shoot("preferences-pad-capture");
    press(vk::Escape);

    runner.PadsAttached(1);
    Preferences& p = game.comfort.preferences;
    p.keys = WasdKeys();
    p.musicVolume = 30;
    p.effectsVolume = 70;
    p.difficulty = Difficulty::Hard;
    p.vsync = false;
    p.pauseOnFocusLoss = false;
    const auto chosenKind = [&] { return page().Items()[static_cast<size_t>(page().Chosen())].kind; };
    for (size_t i = 0; i < page().Items().size() && chosenKind() != PreferencesPage::ItemKind::Difficulty; ++i)
        press(vk::Down);
    shoot("preferences-changed");

    game.screens.GoTo(gsOptions);
    runner.Step(27);
    shoot("options-more");

    game.screens.GoTo(gsHelp);
    runner.Step(27);
    test::ScreenOf<MenuPage>(game).Button[1]->OnClick();
    runner.Step(9);
    shoot("help-bound-keys");
}

}  // namespace
}  // namespace zb
