// The menu pages driven frame by frame with scripted keys, typing and clicks.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/TLight.h"
#include "actors/TRunningString.h"
#include "menus/MenuBackground.h"
#include "race/RaceSession.h"
#include "menus/NameEntryPage.h"
#include "menus/TMenuScreen.h"
#include "platform/Keys.h"
#include "platform/TextFile.h"
#include "shell/Codec.h"
#include "shell/Settings.h"
#include "shell/TCursor.h"
#include "support/FileSizeLimit.h"
#include "support/HeadlessGame.h"

namespace zb {
namespace {

// The intro's length: stepping this many frames from Start lands on the name entry page.
constexpr int kIntroFrames = 550;

// SetUp starts the game, so every test begins on the intro's first frame.
struct MenuJourney : ::testing::Test {
    void SetUp() override { h.Start(); }

    // Counts the audio calls recorded as "effect:" followed by the name.
    int Effects(const std::string& name) const {
        return static_cast<int>(std::ranges::count(h.audio.calls, "effect:" + name));
    }
    int SpritesNamed(const std::string& name) {
        int n = 0;
        // The bool comparison adds 1 for each sprite of that name.
        for (int i = 0; i < h.game.OmegaSprite1.SpriteCount(); ++i) n += h.game.OmegaSprite1.SpriteAt(i)->Name == name;
        return n;
    }
    void ClickButton(int slot) {
        // Slots count from 1 and the Button array from 0.
        const GuiButton* b = h.Page().Button[slot - 1];
        ASSERT_NE(b, nullptr);
        // Clicks two pixels inside the button's top-left corner.
        h.runner.Click(static_cast<int>(b->X) + 2, static_cast<int>(b->Y) + 2);
        h.runner.Step(1);
    }
    void ToNameEntry() { h.runner.Step(kIntroFrames); }
    // One frame after Return is enough for the main menu to take over.
    void ToMainMenu(const std::string& name = "Ann") {
        ToNameEntry();
        h.runner.TypeText(name);
        h.runner.PressKey(vk::Return);
        h.runner.Step(1);
        ASSERT_EQ(h.game.GameState, gsMainMenu);
    }
    // "<no edit box>" stands for a page without an edit box, so a failed comparison still reads
    // clearly.
    std::string EditText() const { return h.Page().TextEdit ? h.Page().TextEdit->Text : "<no edit box>"; }

    test::HeadlessGame h;
};

TEST_F(MenuJourney, IntroRuns550FramesWhateverThePlayerDoes) {
    EXPECT_EQ(Effects("begin"), 1);
    EXPECT_EQ(SpritesNamed("square"), 3);
    // For 549 frames, Escape and Return alternate and the screen is clicked, yet the intro neither
    // ends nor skips ahead.
    for (int frame = 0; frame < kIntroFrames - 1; ++frame) {
        h.runner.PressKey(frame % 2 ? vk::Escape : vk::Return);
        h.runner.Click(400, 300);
        h.runner.Step(1);
    }
    EXPECT_EQ(h.game.GameState, gsIntro);
    // The two pictures' alpha values just before the intro's last frame.
    EXPECT_EQ(h.Page().MenuPicture->Alpha, 254);
    EXPECT_EQ(h.Page().MenuPicture2->Alpha, 248);

    // The 550th frame leaves the intro.
    h.runner.Step(1);
    EXPECT_EQ(h.game.GameState, gsEnterName);
    EXPECT_EQ(SpritesNamed("square"), 0);
    EXPECT_EQ(SpritesNamed("logo"), 0);
    // No key pressed during the intro still counts as released on the name page.
    EXPECT_EQ(std::ranges::count(h.game.KeyReleased, true), 0) << "keys of the intro are forgotten";
    ASSERT_NE(h.Background(), nullptr);
    for (TLight* light : h.Background()->Lights) EXPECT_NE(light, nullptr);
    ASSERT_NE(h.Background()->RunningString, nullptr);
    EXPECT_EQ(h.Background()->Demonstration()->world().EnemyCount, 4) << "the demonstration race runs behind the menus";
    EXPECT_TRUE(h.window.messages.empty());
}

TEST_F(MenuJourney, NameEntrySlidesInAndTakesOnlyTwelvePrintableCharacters) {
    ToNameEntry();
    // After 71 frames the page has slid to its targets; 30 more frames leave it there.
    h.runner.Step(71);
    EXPECT_FLOAT_EQ(h.Page().MenuPicture->X, 107);
    EXPECT_FLOAT_EQ(h.Page().TextEdit->X, 253);
    EXPECT_FLOAT_EQ(h.Page().Button[0]->X, 510);
    h.runner.Step(30);
    EXPECT_FLOAT_EQ(h.Page().MenuPicture->X, 107) << "the slide stops";

    // The tab and the \x01 and \xe9 bytes are dropped; the letters, space, ~ and % are kept.
    h.runner.TypeText("Ab\t\x01\xe9 ~%");
    EXPECT_EQ(EditText(), "Ab ~%");
    // Five characters are kept and only seven of the nine digits fit, making twelve.
    h.runner.TypeText("123456789");
    EXPECT_EQ(EditText(), "Ab ~%1234567");
    // Fourteen Backspaces is more than the twelve characters, so the extra presses act on an empty
    // box.
    for (int i = 0; i < 14; ++i) {
        h.runner.PressKey(vk::Back);
        h.runner.Step(1);
    }
    EXPECT_EQ(EditText(), "");

    // An empty name is refused by Enter and by "b_ok".
    h.runner.PressKey(vk::Return);
    h.runner.Step(1);
    ClickButton(1);
    EXPECT_EQ(h.game.GameState, gsEnterName);
    // A refused name writes no settings file.
    EXPECT_FALSE(std::filesystem::exists(h.WorkFile(kSettingsFile)));
}

TEST_F(MenuJourney, ConfirmedNameIsSavedAndGreeted) {
    // The score set here shows up in the greeting below.
    h.game.Score = 250;
    ToNameEntry();
    h.runner.Step(80);
    h.runner.TypeText("Ann");
    // Cleared so that Effects sees only the confirm click's sound.
    h.audio.calls.clear();
    ClickButton(1);
    ASSERT_EQ(h.game.GameState, gsMainMenu);
    EXPECT_EQ(h.game.PlayerName, "Ann");
    EXPECT_EQ(Effects("check"), 1);

    const auto lines = ReadLines(h.WorkFile(kSettingsFile));
    // The settings file has 25 lines, and the line at index 4 holds the encoded name.
    ASSERT_TRUE(lines && lines->size() == 25u);
    EXPECT_EQ(DecodeValue((*lines)[4]), "Ann");

    const std::string expected = std::string(100, ' ') + "Hello, Ann!         Your score is  250" +
                                 "           Target score is:  300            Cars avaible: 2" +
                                 "           Tracks avaible: 3" + std::string(TRunningString::Credits());
    EXPECT_EQ(GreetingText(h.game), expected);
    // The main menu's first frame has scrolled it by one character since.
    const TRunningString& text = *h.Background()->RunningString;
    // The greeting has rotated by one character: its first character has moved to the end.
    EXPECT_EQ(text.Text, expected.substr(1) + expected.front());
    // Window is the first 100 characters of the rotated text.
    EXPECT_EQ(text.Window, text.Text.substr(0, 100));
}

TEST_F(MenuJourney, StoredNameIsShownWithoutFillerAndSaveFailureKeepsThePage) {
    // The % characters at the end are not shown in the box.
    h.game.PlayerName = "Bob%%";
    ToNameEntry();
    EXPECT_EQ(EditText(), "Bob");

    {
        // While noRoom lives, the save fails, leaving one window message and the same page; after
        // the block the second Return saves and moves on.
        test::FileSizeLimit noRoom(8);
        h.runner.PressKey(vk::Return);
        h.runner.Step(1);
    }
    EXPECT_EQ(h.game.GameState, gsEnterName);
    EXPECT_EQ(h.window.messages.size(), 1u);
    EXPECT_EQ(EditText(), "Bob") << "the page and its edit box stay";

    h.runner.PressKey(vk::Return);
    h.runner.Step(1);
    EXPECT_EQ(h.game.GameState, gsMainMenu);
}

TEST_F(MenuJourney, MainMenuKeys) {
    ToMainMenu();
    h.runner.Step(30);
    // The five buttons settle at Y 250 to 450, 50 apart.
    const float targets[] = {250, 300, 350, 400, 450};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(h.Page().Button[i]->Y, targets[i]) << i;

    // Three presses of Z take the score to 30, ten per press.
    for (int i = 0; i < 3; ++i) {
        h.runner.PressKey(vk::KeyZ);
        h.runner.Step(1);
    }
    EXPECT_EQ(h.game.Score, 30);

    // Escape and Z together: only Escape acts, with its key sound before the button's click.
    h.audio.calls.clear();
    // Both keys are pressed in the same frame.
    h.runner.PressKey(vk::KeyZ);
    h.runner.PressKey(vk::Escape);
    h.runner.Step(1);
    EXPECT_EQ(h.game.Score, 30);
    EXPECT_EQ(h.game.GameState, gsExitGame);
    // Escape's key sound check2 comes before the button's click sound check.
    EXPECT_EQ(h.audio.calls, (std::vector<std::string>{"effect:check2", "effect:check"}));
}

TEST_F(MenuJourney, QuitQuestionAnswers) {
    ToMainMenu();
    h.runner.PressKey(vk::Escape);
    // 21 frames let the quit page's slide reach the positions checked below.
    h.runner.Step(21);
    EXPECT_FLOAT_EQ(h.Page().MenuPicture->X, 107);
    EXPECT_FLOAT_EQ(h.Page().Button[0]->X, 555);
    EXPECT_FLOAT_EQ(h.Page().Button[1]->X, 420);

    h.audio.calls.clear();
    // Escape on the quit page returns to the main menu with only the key sound.
    h.runner.PressKey(vk::Escape);
    h.runner.Step(1);
    EXPECT_EQ(h.game.GameState, gsMainMenu);
    EXPECT_EQ(h.audio.calls, std::vector<std::string>{"effect:check2"});

    h.runner.Step(30);
    // The main menu's fifth button opens the quit question; 20 frames let it settle.
    ClickButton(5);
    h.runner.Step(20);
    h.audio.calls.clear();
    ClickButton(2);  // "b_no"
    EXPECT_EQ(h.game.GameState, gsMainMenu);
    EXPECT_EQ(h.audio.calls, std::vector<std::string>{"effect:check"});
    EXPECT_FALSE(h.runner.Closed());
}

TEST_F(MenuJourney, QuitWritesBothFilesAndEndsTheLoop) {
    ToMainMenu("Zoe");
    h.runner.Step(30);
    ClickButton(5);
    h.runner.Step(20);
    // The file is removed so that finding it again shows the quit wrote it.
    std::filesystem::remove(h.WorkFile(kSettingsFile));
    h.audio.calls.clear();
    h.runner.PressKey(vk::Return);
    // The runner is asked for ten frames but reports only one, as the loop ends on the first.
    EXPECT_EQ(h.runner.Step(10), 1);
    EXPECT_TRUE(h.runner.Closed());
    EXPECT_TRUE(h.audio.calls.empty()) << "quitting plays no sound";

    // A fresh game started from the two copied files must get back the name and the unlocked
    // tracks.
    test::HeadlessGame next;
    std::filesystem::copy_file(h.WorkFile(kSettingsFile), next.WorkFile(kSettingsFile));
    std::filesystem::copy_file(h.WorkFile(kProgressFile), next.WorkFile(kProgressFile));
    next.Start();
    EXPECT_EQ(next.game.PlayerName, "Zoe");
    EXPECT_EQ(next.game.TracksUnlocked, 3);
}

TEST_F(MenuJourney, FailedSaveOnQuitLeavesTheGameOpen) {
    ToMainMenu();
    h.runner.PressKey(vk::Escape);
    h.runner.Step(21);
    {
        test::FileSizeLimit noRoom(8);
        ClickButton(1);  // "b_yes"
    }
    // After the failed save the window stays open on the quit page with one message.
    EXPECT_FALSE(h.runner.Closed());
    EXPECT_EQ(h.game.GameState, gsExitGame);
    EXPECT_EQ(h.window.messages.size(), 1u);
}

TEST_F(MenuJourney, NoClickSoundsWithSoundOff) {
    // Set before the game reaches the main menu, so no page click makes a sound.
    h.game.SoundOn = false;
    ToMainMenu();
    h.runner.PressKey(vk::Escape);
    h.runner.Step(21);
    h.runner.PressKey(vk::Escape);
    h.runner.Step(1);
    EXPECT_EQ(Effects("check") + Effects("check2"), 0);
}

TEST(MenuToRace, StartGameThroughTrackAndCarChoiceReachesTheRace) {
    if (!test::HeadlessGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::HeadlessGame h(test::Pictures::Built);
    h.Start();
    h.runner.Step(kIntroFrames);
    h.runner.TypeText("Ann");
    h.runner.PressKey(vk::Return);
    h.runner.Step(30);
    ASSERT_EQ(h.game.GameState, gsMainMenu);
    const GuiButton* start = h.Page().Button[0];
    // Clicks five pixels inside the start button's corner.
    h.runner.Click(static_cast<int>(start->X) + 5, static_cast<int>(start->Y) + 5);
    h.runner.Step(1);
    ASSERT_EQ(h.game.GameState, gsChooseTrack);
    h.runner.PressKey(vk::Return);
    h.runner.Step(1);
    ASSERT_EQ(h.game.GameState, gsChooseCar);
    h.runner.PressKey(vk::Return);
    h.runner.Step(1);
    EXPECT_EQ(h.game.GameState, gsRace);
    // Entering the race removes every menu page.
    EXPECT_FALSE(h.game.OmegaGUI1.HasPages()) << "the menu pages are gone";
    h.runner.Step(300);
    EXPECT_TRUE(h.window.messages.empty()) << h.window.messages.front();
}

TEST(Pointer, AnimatesEveryTenFramesAndStandsAtThePointer) {
    test::HeadlessGame h;
    // FormCreate alone is enough to build the cursor; the game is never started.
    FormCreate(h.game);
    TCursor& cursor = *h.game.MouseCursor;
    std::vector<int> tiles;
    // One Move per frame: the tile goes up every ten moves and wraps after 7, so it reads 1 after
    // 10 moves, 0 after 80 and 1 again after 90.
    for (int frame = 0; frame < 90; ++frame) {
        cursor.Move();
        if (frame % 10 == 9) tiles.push_back(cursor.PatternIndex);
    }
    EXPECT_EQ(tiles, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));

    // In both window modes the cursor stands exactly at the pointer's coordinates.
    for (bool fullScreen : {false, true}) {
        h.window.fullScreen = fullScreen;
        h.runner.MouseMove(300, 250);
        cursor.Move();
        EXPECT_FLOAT_EQ(cursor.X, 300);
        EXPECT_FLOAT_EQ(cursor.Y, 250);
    }
}

}  // namespace
}  // namespace zb
