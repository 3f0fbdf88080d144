// The preferences page behind the options page's "More" button, driven frame by frame.
#include "menus/PreferencesPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "menus/OptionsPage.h"
#include "platform/Keys.h"
#include "platform/PadInputs.h"
#include "shell/Preferences.h"
#include "shell/Settings.h"
#include "platform/TextFile.h"
#include "support/HeadlessGame.h"
#include "support/ScreenAccess.h"
#include "support/VirtualController.h"

namespace zb {
namespace {

using Kind = PreferencesPage::ItemKind;

struct PreferencesJourney : ::testing::Test {
    void SetUp() override {
        h.Start();
        h.runner.Step(550);
        h.runner.TypeText("Ann");
        Press(vk::Return);
        h.game.screens.GoTo(gsOptions);
        OpenMore();
        h.audio.calls.clear();
    }

    void OpenMore() {
        h.runner.Step(60);  // the buttons slide in
        const GuiButton* more = ScreenOf<OptionsPage>().More();
        ASSERT_NE(more, nullptr);
        ClickOn(more);
        ASSERT_EQ(h.game.GameState, gsPreferences);
    }
    void ClickOn(const GuiButton* button) {
        h.runner.Click(static_cast<int>(button->X) + 5, static_cast<int>(button->Y) + 5);
        h.runner.Step(1);
    }

    template <class S>
    S& ScreenOf() const {
        return test::ScreenOf<S>(h.game);
    }
    PreferencesPage& Page() const { return ScreenOf<PreferencesPage>(); }
    void Press(int key) {
        h.runner.PressKey(key);
        h.runner.Step(1);
    }
    // Walks down the page with the arrow key to the item.
    void ChooseItem(Kind kind, RaceAction action = RaceAction::Accelerate) {
        for (size_t steps = 0; steps <= Page().Items().size(); ++steps) {
            const auto& item = Page().Items()[static_cast<size_t>(Page().Chosen())];
            if (item.kind == kind && item.action == action) return;
            Press(vk::Down);
        }
        FAIL() << "no such item";
    }
    const Preferences& Prefs() const { return h.game.comfort.preferences; }
    std::vector<std::string> SavedLines() const {
        return ReadLines(h.WorkFile(kPreferencesFile)).value_or(std::vector<std::string>{});
    }

    test::HeadlessGame h;
};

TEST_F(PreferencesJourney, AKeyIsCapturedAConflictRefusedAndEscapeCancels) {
    ChooseItem(Kind::Key, RaceAction::Accelerate);
    Press(vk::Return);
    ASSERT_TRUE(Page().Capturing());
    EXPECT_NE(Page().Message().find("Press a key for Accelerate"), std::string::npos);

    Press(vk::Space);  // the handbrake's
    EXPECT_TRUE(Page().Capturing()) << "a refused key leaves the capture waiting";
    EXPECT_NE(Page().Message().find("Space is taken by Handbrake"), std::string::npos) << Page().Message();
    EXPECT_EQ(Prefs().keys, ArrowKeys());

    Press(vk::Escape);
    EXPECT_FALSE(Page().Capturing());
    EXPECT_EQ(h.game.GameState, gsPreferences) << "Escape ends the capture, not the page";
    EXPECT_EQ(Prefs().keys, ArrowKeys());

    Press(vk::Return);
    Press('W');
    EXPECT_FALSE(Page().Capturing());
    EXPECT_EQ(Prefs().keys.of(RaceAction::Accelerate), (ActionBindings::Inputs{'W'}));

    // Escape leaves for the options, and the file keeps the key.
    Press(vk::Escape);
    EXPECT_EQ(h.game.GameState, gsOptions);
    const auto lines = SavedLines();
    EXPECT_NE(std::ranges::find(lines, "key.accelerate = W"), lines.end());
    EXPECT_EQ(ReadPreferences(h.WorkFile(kPreferencesFile)), Prefs());
}

TEST_F(PreferencesJourney, PresetsAndSettingsChangeAtOnceAndComeBackNextTime) {
    ChooseItem(Kind::WasdKeys);
    Press(vk::Return);
    EXPECT_EQ(Prefs().keys, WasdKeys());

    h.audio.calls.clear();
    ChooseItem(Kind::Music);
    Press(vk::Left);
    Press(vk::Left);
    ChooseItem(Kind::Effects);
    Press(vk::Left);
    EXPECT_EQ(Prefs().musicVolume, 80);
    EXPECT_EQ(Prefs().effectsVolume, 90);
    // Each step reaches the mixer at once, and the effects are heard at their new level.
    EXPECT_EQ(h.audio.calls, (std::vector<std::string>{"volumes:90,100", "volumes:80,100", "volumes:80,90",
                                                       "effect:check"}));

    ChooseItem(Kind::Difficulty);
    Press(vk::Right);
    EXPECT_EQ(Prefs().difficulty, Difficulty::Hard);
    Press(vk::Right);
    EXPECT_EQ(Prefs().difficulty, Difficulty::Hard) << "the arrows stop at the end";
    Press(vk::Return);
    EXPECT_EQ(Prefs().difficulty, Difficulty::Easy) << "Enter goes round";

    ChooseItem(Kind::Vsync);
    Press(vk::Return);
    EXPECT_FALSE(Prefs().vsync);
    EXPECT_FALSE(h.window.vsyncWanted);
    ChooseItem(Kind::FocusPause);
    Press(vk::Right);
    EXPECT_FALSE(Prefs().pauseOnFocusLoss);

    const Preferences chosen = Prefs();
    Press(vk::Escape);
    ASSERT_EQ(h.game.GameState, gsOptions);
    test::HeadlessGame next;
    std::filesystem::copy_file(h.WorkFile(kPreferencesFile), next.WorkFile(kPreferencesFile));
    next.Start();
    EXPECT_EQ(next.game.comfort.preferences, chosen);
    EXPECT_NE(std::ranges::find(next.audio.calls, "volumes:80,90"), next.audio.calls.end());
}

TEST_F(PreferencesJourney, ThePointerWorksTheItems) {
    const auto& items = Page().Items();
    const auto music = std::ranges::find_if(items, [](const auto& i) { return i.kind == Kind::Music; });
    ASSERT_NE(music, items.end());
    h.runner.Click(music->x + 1, music->y + 5);  // the left end of the slider
    h.runner.Step(1);
    EXPECT_EQ(Prefs().musicVolume, 0);

    const auto padCell = std::ranges::find_if(items, [](const auto& i) {
        return i.kind == Kind::Pad && i.action == RaceAction::Handbrake;
    });
    h.runner.Click(padCell->x + 5, padCell->y + 5);
    h.runner.Step(1);
    EXPECT_TRUE(Page().Capturing());
    EXPECT_TRUE(h.game.screens.Current()->ReadsPad()) << "the pad works no page keys while one of its inputs is awaited";
    h.runner.PressPad(pad::B);  // the leave button
    h.runner.Step(1);
    EXPECT_TRUE(Page().Capturing());
    EXPECT_NE(Page().Message().find("B is taken by Leave race"), std::string::npos) << Page().Message();
    h.runner.PressPad(pad::Y);
    h.runner.Step(1);
    EXPECT_FALSE(Page().Capturing());
    EXPECT_FALSE(h.game.screens.Current()->ReadsPad());
    EXPECT_EQ(Prefs().pad.of(RaceAction::Handbrake), (ActionBindings::Inputs{pad::Y}));
}

TEST_F(PreferencesJourney, APadAloneMapsAButtonThroughThePage) {
    test::VirtualController pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    auto pump = [&] {
        pad.deliver(h.runner);
        h.runner.Step(1);
    };
    auto push = [&](SDL_GameControllerButton button) {
        pad.button(button, true);
        pump();
        pad.button(button, false);
        pump();
    };
    pump();
    ASSERT_EQ(h.game.comfort.pad.Connected, 1);

    push(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // from the accelerate key to its pad button
    push(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Page().Capturing());
    EXPECT_NE(Page().Message().find("Press a pad button for Accelerate"), std::string::npos) << Page().Message();
    push(SDL_CONTROLLER_BUTTON_B);  // Leave race's
    EXPECT_TRUE(Page().Capturing()) << Page().Message();
    EXPECT_EQ(h.game.GameState, gsPreferences);
    push(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_FALSE(Page().Capturing());
    EXPECT_EQ(Prefs().pad.of(RaceAction::Accelerate), (ActionBindings::Inputs{pad::Y}));

    push(SDL_CONTROLLER_BUTTON_B);  // back, as Escape
    EXPECT_EQ(h.game.GameState, gsOptions);
    EXPECT_EQ(ReadPreferences(h.WorkFile(kPreferencesFile)), Prefs());
}

TEST_F(PreferencesJourney, OptionsCancelAfterAVisitPutsBackTheOptionsAsTheMainMenuOpenedThem) {
    Press(vk::Escape);
    Press(vk::Escape);
    ASSERT_EQ(h.game.GameState, gsMainMenu);
    const auto settings = ReadLines(h.WorkFile(kSettingsFile));
    ASSERT_TRUE(settings);
    ASSERT_TRUE(h.game.MusicOn);

    h.game.screens.GoTo(gsOptions);
    h.runner.Step(60);
    ClickOn(ScreenOf<OptionsPage>().Button[2]);  // music off
    ASSERT_FALSE(h.game.MusicOn);
    OpenMore();
    ChooseItem(Kind::Effects);
    Press(vk::Left);
    Press(vk::Escape);
    ASSERT_EQ(h.game.GameState, gsOptions);
    EXPECT_FALSE(h.game.MusicOn) << "the switch stays as it was left until Apply or Cancel";

    h.runner.Step(60);
    ClickOn(ScreenOf<OptionsPage>().Button[4]);  // Cancel
    EXPECT_EQ(h.game.GameState, gsMainMenu);
    EXPECT_TRUE(h.game.MusicOn);
    EXPECT_EQ(ReadLines(h.WorkFile(kSettingsFile)), settings);
    EXPECT_EQ(Prefs().effectsVolume, 90) << "what the preferences page saved stays";
    const std::vector<std::string> saved = SavedLines();
    EXPECT_NE(std::ranges::find(saved, "effects_volume = 90"), saved.end());

    h.game.screens.GoTo(gsOptions);
    h.runner.Step(60);
    ClickOn(ScreenOf<OptionsPage>().Button[2]);  // music off
    ClickOn(ScreenOf<OptionsPage>().Button[0]);  // Apply
    h.game.screens.GoTo(gsOptions);
    h.runner.Step(60);
    ClickOn(ScreenOf<OptionsPage>().Button[4]);
    EXPECT_FALSE(h.game.MusicOn) << "a later visit starts from the options as they are then";
}

TEST_F(PreferencesJourney, AFileThatCannotBeWrittenKeepsThePageOpen) {
    std::filesystem::create_directory(h.WorkFile(kPreferencesFile));  // a folder where the file would go
    Press(vk::Escape);
    EXPECT_EQ(h.game.GameState, gsPreferences);
    ASSERT_FALSE(h.window.messages.empty());
    EXPECT_NE(h.window.messages.back().find("Preferences.ini"), std::string::npos);
}

}  // namespace
}  // namespace zb
