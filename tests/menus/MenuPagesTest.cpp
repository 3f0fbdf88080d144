// Track choice, options and help pages, each opened from the main menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/THelpButton.h"
#include "menus/CarChoicePage.h"
#include "menus/HelpPage.h"
#include "menus/TMenuScreen.h"
#include "menus/TrackChoicePage.h"
#include "platform/Keys.h"
#include "platform/TextFile.h"
#include "shell/ActionBindings.h"
#include "shell/Codec.h"
#include "shell/Settings.h"
#include "support/HeadlessGame.h"

namespace zb {
namespace {

// SetUp starts the game, names the player and jumps straight to the main menu, skipping the intro
// and name entry.
struct MenuPages : ::testing::Test {
    void SetUp() override {
        h.Start();
        h.game.PlayerName = "Ann";
        h.game.screens.GoTo(gsMainMenu);
    }
    // 30 frames let the page's slide-in finish; the audio log is cleared so later checks see only
    // the test's own sounds.
    void Open(TGameState page) {
        ChangePage(page);
        h.runner.Step(30);
        h.audio.calls.clear();
    }
    void ChangePage(TGameState page) {
        h.game.screens.GoTo(page);
    }
    void ClickButton(int slot) {
        const GuiButton* b = h.Page().Button[slot - 1];
        ASSERT_NE(b, nullptr);
        h.runner.Click(static_cast<int>(b->X) + 2, static_cast<int>(b->Y) + 2);
        h.runner.Step(1);
    }
    void Press(int key) {
        h.runner.PressKey(key);
        h.runner.Step(1);
    }
    std::string PictureOf(const TMenuScreen* s) const { return s && s->Image() ? s->Image()->name : "<none>"; }
    bool Drew(const std::string& text) const { return std::ranges::count(h.canvas.texts, text) > 0; }
    int Effects(const std::string& name) const {
        return static_cast<int>(std::ranges::count(h.audio.calls, "effect:" + name));
    }

    test::HeadlessGame h;
};

TEST_F(MenuPages, TrackRingWrapsBothWaysAndShowsLockedTracks) {
    Open(gsChooseTrack);
    EXPECT_EQ(PictureOf(test::ScreenOf<TrackChoicePage>(h.game).TrackPicture), h.game.catalogue.Tracks[0].Picture);
    // Button[3] is the race button, slot 4.
    EXPECT_TRUE(h.Page().Button[3]->Visible);

    // Left from track 0 wraps to 11, which is locked: it shows tr_notav and hides the race button.
    Press(vk::Left);
    EXPECT_EQ(h.game.catalogue.TrackIndex, 11);
    EXPECT_EQ(PictureOf(test::ScreenOf<TrackChoicePage>(h.game).TrackPicture), "tr_notav");
    EXPECT_FALSE(h.Page().Button[3]->Visible);
    Press(vk::Right);
    EXPECT_EQ(h.game.catalogue.TrackIndex, 0);
    // One check sound for each arrow key.
    EXPECT_EQ(Effects("check"), 2);

    // Each click on slot 1 moves one track forward, so four clicks reach index 4.
    for (int i = 0; i < 4; ++i) ClickButton(1);
    EXPECT_EQ(h.game.catalogue.TrackIndex, 4);
    h.canvas.texts.clear();
    h.runner.Step(1);
    // Track 5 is locked: its best time shows as dashes.
    for (const char* text : {"Track 5", "Best time: ", "--:--:--", "-", "Opponents:"}) EXPECT_TRUE(Drew(text)) << text;

    // A locked track cannot be started: Enter does nothing and the race button is hidden.
    Press(vk::Return);
    EXPECT_EQ(h.game.GameState, gsChooseTrack);
    // A click where the hidden race button would be does nothing either.
    h.runner.Click(650, 530);
    h.runner.Step(1);
    EXPECT_EQ(h.game.GameState, gsChooseTrack);
}

TEST_F(MenuPages, TrackInfoShowsBestTimes) {
    struct Case {
        TRaceTime time;
        const char* shown;
    };
    // A time's three parts are listed in the reverse of the order shown: {45, 30, 12} shows as
    // 12:30:45, and {7, 5, 1} as 1:05:07, where only the first part shown is left without padding.
    for (const Case& c : {Case{kNoTime, "--:--:--"}, Case{{7, 5, 1}, "1:05:07"}, Case{{45, 30, 12}, "12:30:45"}}) {
        h.game.catalogue.Tracks[0].BestTime = c.time;
        Open(gsChooseTrack);
        h.canvas.texts.clear();
        h.runner.Step(1);
        EXPECT_TRUE(Drew(c.shown)) << c.shown;
        EXPECT_TRUE(Drew(h.game.catalogue.Tracks[0].Name));
    }
}

TEST_F(MenuPages, TrackButtonsSlideInAndSettle) {
    ChangePage(gsChooseTrack);
    // After 17 frames Button[1] is 6 past its 234 target; the next frame puts it on the target.
    h.runner.Step(17);
    EXPECT_FLOAT_EQ(h.Page().Button[1]->X, 240) << "one frame past the target";
    h.runner.Step(1);
    EXPECT_FLOAT_EQ(h.Page().Button[1]->X, 234);
    h.runner.Step(20);
    const float targets[] = {580, 234, 9, 642};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(h.Page().Button[i]->X, targets[i]) << i;
    // The page's own frame counter reads 26, though 38 frames were stepped.
    EXPECT_EQ(h.Page().FrameCount, 26);
}

TEST_F(MenuPages, TrackPageBackAndEscape) {
    Open(gsChooseTrack);
    Press(vk::Escape);
    EXPECT_EQ(h.game.GameState, gsMainMenu);
    // Escape plays the key sound check2; the back button plays the click sound check.
    EXPECT_EQ(h.audio.calls, std::vector<std::string>{"effect:check2"});
    Open(gsChooseTrack);
    ClickButton(3);
    EXPECT_EQ(h.game.GameState, gsMainMenu);
    EXPECT_EQ(h.audio.calls, std::vector<std::string>{"effect:check"});
}

TEST_F(MenuPages, CarRingShowsLockedCarsDimmedWithoutBarsOrRaceButton) {
    Open(gsChooseTrack);
    Press(vk::Return);
    ASSERT_EQ(h.game.GameState, gsChooseCar);
    h.runner.Step(30);
    const TCarType& first = h.game.catalogue.Cars[0];
    // Expected bar scales from the first car's figures: top speed divided by 12, acceleration
    // times 10, steering halved and grip as it is, so a top speed of 120 gives a scale of 10.
    const float scales[] = {static_cast<float>(first.MaxSpeed / 12), static_cast<float>(first.Acceleration * 10),
                            static_cast<float>(first.Steering / 2), static_cast<float>(first.Grip)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(test::ScreenOf<CarChoicePage>(h.game).QualityBars[i]->Visible);
        EXPECT_FLOAT_EQ(test::ScreenOf<CarChoicePage>(h.game).QualityBars[i]->ScaleX, scales[i]) << i;
    }
    h.canvas.texts.clear();
    h.runner.Step(1);
    EXPECT_TRUE(Drew(first.Name));

    Press(vk::Left);  // the ring wraps to the last car, locked at the start
    // The last car sits at index 4.
    EXPECT_EQ(h.game.catalogue.CarIndex, 4);
    const TMenuScreen* preview = test::ScreenOf<CarChoicePage>(h.game).CarPicture;
    EXPECT_EQ(PictureOf(preview), h.game.catalogue.Cars[4].Picture);
    // A locked car's picture is dimmed to 85 in each colour; Right back to the first car restores
    // 255.
    EXPECT_EQ(preview->Red, 85);
    EXPECT_EQ(preview->Green, 85);
    EXPECT_EQ(preview->Blue, 85);
    for (const TMenuScreen* bar : test::ScreenOf<CarChoicePage>(h.game).QualityBars) EXPECT_FALSE(bar->Visible);
    EXPECT_FALSE(h.Page().Button[3]->Visible);
    h.canvas.texts.clear();
    h.runner.Step(1);
    EXPECT_TRUE(Drew("Not avaible"));
    Press(vk::Return);
    EXPECT_EQ(h.game.GameState, gsChooseCar) << "a locked car cannot be raced";

    Press(vk::Right);
    EXPECT_EQ(preview->Red, 255);
    Press(vk::Escape);
    EXPECT_EQ(h.game.GameState, gsChooseTrack);
    // Leaving the car page removes its car picture sprite.
    int carPictures = 0;
    for (int i = 0; i < h.game.OmegaSprite1.SpriteCount(); ++i)
        carPictures += h.game.OmegaSprite1.SpriteAt(i)->Name == "carimage";
    EXPECT_EQ(carPictures, 0);
}

TEST_F(MenuPages, OptionsSwitchesTakeEffectAndApplyChangesTheScreenOnce) {
    Open(gsOptions);
    ClickButton(3);  // music off
    EXPECT_FALSE(h.game.MusicOn);
    ClickButton(3);  // and on again
    // Music off stops the menu music before the click sounds, and music on plays it before the
    // click.
    EXPECT_EQ(h.audio.calls, (std::vector<std::string>{"stop:menumusic", "effect:check", "play:menumusic", "effect:check"}));

    h.audio.calls.clear();
    // The click that turns sound off is silent; the click that turns it back on is heard.
    ClickButton(4);  // sound off: silent
    ClickButton(4);  // sound on: its own click is heard
    EXPECT_EQ(h.audio.calls, std::vector<std::string>{"effect:check"});

    // Slot 2 only records the wish for full screen; the window keeps its mode until Apply, slot 1.
    ClickButton(2);  // full screen wanted
    EXPECT_TRUE(h.game.FullScreen);
    EXPECT_FALSE(h.window.fullScreen) << "the mode changes only on Apply";
    ClickButton(1);
    EXPECT_EQ(h.game.GameState, gsMainMenu);
    EXPECT_TRUE(h.window.fullScreen);
    EXPECT_EQ(h.window.modeChanges, 1);
    EXPECT_TRUE(h.game.FullScreenApplied);
    EXPECT_NE(h.game.MouseCursor, nullptr);
    const auto lines = ReadLines(h.WorkFile(kSettingsFile));
    ASSERT_TRUE(lines && lines->size() == 25u);
    EXPECT_EQ(DecodeLine((*lines)[0]), std::string(1, '\0') + "true") << "Apply writes the wanted screen mode";

    Open(gsOptions);
    // Apply with nothing changed leaves the mode change count at 1.
    ClickButton(1);
    EXPECT_EQ(h.window.modeChanges, 1) << "Apply without a change leaves the screen alone";
}

TEST_F(MenuPages, OptionsCancelAndEscapePutEverythingBack) {
    // The % characters at the end are not shown in the box, which starts as "hi".
    h.game.AddText = "hi%%";
    // Key 0 leaves the page with the Cancel button, slot 5; the second pass uses Escape.
    for (int key : {0, vk::Escape}) {
        Open(gsOptions);
        ASSERT_EQ(h.Page().TextEdit->Text, "hi");
        // Toggles full screen, music and sound, so Cancel or Escape has all three to put back.
        ClickButton(2);
        ClickButton(3);
        ClickButton(4);
        Press(vk::Back);
        EXPECT_EQ(h.Page().TextEdit->Text, "h") << "Backspace works before the box is clicked";
        h.runner.TypeText("x");
        EXPECT_EQ(h.Page().TextEdit->Text, "h") << "typing needs a click first";

        h.audio.calls.clear();
        if (key) Press(key);
        else ClickButton(5);
        EXPECT_EQ(h.game.GameState, gsMainMenu);
        EXPECT_FALSE(h.game.FullScreen);
        EXPECT_TRUE(h.game.MusicOn);
        EXPECT_TRUE(h.game.SoundOn);
        EXPECT_EQ(h.game.AddText, "hi");
        EXPECT_EQ(h.window.modeChanges, 0);
        // Sound was off when the page was left, so neither sound plays; the restored music starts
        // once.
        EXPECT_EQ(Effects("check") + Effects("check2"), 0) << "the sound was off when the page was left";
        EXPECT_EQ(std::ranges::count(h.audio.calls, std::string("play:menumusic")), 1) << "music restarted";

        const auto lines = ReadLines(h.WorkFile(kSettingsFile));
        ASSERT_TRUE(lines && lines->size() == 25u);
        // The settings line at index 3 holds the restored text.
        EXPECT_EQ(DecodeValue((*lines)[3]), "hi");
    }
}

TEST_F(MenuPages, OptionsTextNeedsAClickAndTakesTwelve) {
    Open(gsOptions);
    const GuiEdit* edit = h.Page().TextEdit;
    // A click inside the box lets it take typed text.
    h.runner.Click(static_cast<int>(edit->X) + 5, static_cast<int>(edit->Y) + 5);
    h.runner.Step(1);
    EXPECT_TRUE(h.Page().EditClicked);
    // Of fifteen letters and a newline, the box keeps only the first twelve letters.
    h.runner.TypeText("abcdefghijklmno\n");
    EXPECT_EQ(edit->Text, "abcdefghijkl");
    // Apply stores the box's text in the game.
    ClickButton(1);
    EXPECT_EQ(h.game.AddText, "abcdefghijkl");
}

TEST_F(MenuPages, HelpPagesDoNotWrapAndShowKeysOnPageTwo) {
    Open(gsHelp);
    auto keysVisible = [&] {
        return std::ranges::all_of(test::ScreenOf<HelpPage>(h.game).HelpKeys, [](const THelpButton* k) { return k && k->Visible; });
    };
    auto keysHidden = [&] {
        return std::ranges::none_of(test::ScreenOf<HelpPage>(h.game).HelpKeys, [](const THelpButton* k) { return k && k->Visible; });
    };
    EXPECT_EQ(PictureOf(h.Page().MenuPicture), "scr_help");
    EXPECT_TRUE(keysHidden());
    // Previous on page 1 stays on page 1 but still plays its click.
    ClickButton(3);  // previous on page 1: only the click
    EXPECT_EQ(test::ScreenOf<HelpPage>(h.game).Page, 1);
    ClickButton(2);
    EXPECT_EQ(PictureOf(h.Page().MenuPicture), "scr_help2");
    EXPECT_TRUE(keysVisible());
    ClickButton(2);
    ClickButton(2);  // next on page 3: only the click
    EXPECT_EQ(test::ScreenOf<HelpPage>(h.game).Page, 3);
    EXPECT_EQ(PictureOf(h.Page().MenuPicture), "scr_help3");
    EXPECT_TRUE(keysHidden());
    // The four clicks each played check, including the two that did not change the page.
    EXPECT_EQ(Effects("check"), 4);

    Press(vk::Escape);
    EXPECT_EQ(h.game.GameState, gsMainMenu);
    int keysLeft = 0;
    // Leaving help removes its key sprites.
    for (int i = 0; i < h.game.OmegaSprite1.SpriteCount(); ++i)
        keysLeft += h.game.OmegaSprite1.SpriteAt(i)->Name == "help_button";
    EXPECT_EQ(keysLeft, 0);
}

// Once their slides have ended, every button of every page lies wholly on the 800x600 screen,
// at the sizes of the built pictures.
TEST(MenuLayout, EveryButtonEndsItsSlideOnTheScreen) {
    if (!test::HeadlessGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::HeadlessGame h(test::Pictures::Built);
    h.Start();
    h.game.PlayerName = "Ann";
    // Each page gets 60 frames to finish its slides; null and hidden buttons are skipped.
    for (const TGameState page : {gsEnterName, gsMainMenu, gsChooseTrack, gsChooseCar, gsOptions, gsHelp, gsExitGame}) {
        h.game.screens.GoTo(page);
        h.runner.Step(60);
        for (const GuiButton* b : h.Page().Button) {
            if (!b || !b->Visible) continue;
            // The trace names the page's number and the button's picture, or "?" when it has none.
            SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(page) << ", "
                                            << (b->NormalPicture ? b->NormalPicture->name : "?"));
            EXPECT_GT(b->Width, 0);
            EXPECT_GE(b->X, 0);
            EXPECT_GE(b->Y, 0);
            EXPECT_LE(b->X + b->Width, kScreenWidth);
            EXPECT_LE(b->Y + b->Height, kScreenHeight);
        }
    }
}

TEST_F(MenuPages, HelpKeyCapsShowTheBoundKeysAndThePadsInputsWhenOneIsAttached) {
    Open(gsHelp);
    ClickButton(2);
    auto drawnFrame = [&] {
        h.canvas.texts.clear();
        h.runner.Step(1);
    };
    drawnFrame();
    // With the default bindings nothing is written over the pictured keys.
    EXPECT_FALSE(Drew("Up")) << "the pictured keys are the bound ones: nothing is written over them";
    EXPECT_FALSE(Drew("RT")) << "no pad attached";

    // WASD bindings with Pause moved to Z and one pad attached: the bound keys and the pad's
    // inputs are written on the caps.
    h.game.comfort.preferences.keys = WasdKeys();
    ASSERT_TRUE(h.game.comfort.preferences.keys.bind(RaceAction::Pause, vk::KeyZ));
    h.runner.PadsAttached(1);
    drawnFrame();
    for (const char* key : {"W", "S", "A", "D", "Z"}) EXPECT_TRUE(Drew(key)) << key;
    // Space is not written, since the handbrake keeps the keys in the picture.
    EXPECT_FALSE(Drew("Space")) << "the handbrake's keys are as pictured";
    EXPECT_TRUE(Drew("RT"));
    EXPECT_TRUE(Drew("Start"));
}

}  // namespace
}  // namespace zb
