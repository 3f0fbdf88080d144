// The shell: key tables, screen dispatch, start-up and shutdown, the frame runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/Keys.h"
#include "platform/OilFixture.h"
#include "shell/PictureLoading.h"
#include "support/HeadlessGame.h"

namespace zb {
namespace {

using test::HeadlessGame;

// Down and release are separate tables. A release is marked on key up and stays marked until
// ClearKeyReleased, even across a new press.
TEST(KeyTables, DownUpAndReleaseMarkers) {
    HeadlessGame h;
    GameRunner& r = h.runner;
    r.KeyDown(vk::Up);
    EXPECT_TRUE(h.game.KeyDown[vk::Up]);
    EXPECT_FALSE(h.game.KeyReleased[vk::Up]);
    r.KeyUp(vk::Up);
    EXPECT_FALSE(h.game.KeyDown[vk::Up]);
    EXPECT_TRUE(h.game.KeyReleased[vk::Up]);
    // Pressing again does not clear the marker: only the screens do.
    r.KeyDown(vk::Up);
    EXPECT_TRUE(h.game.KeyReleased[vk::Up]);
    h.game.ClearKeyReleased();
    EXPECT_FALSE(h.game.KeyReleased[vk::Up]);
    EXPECT_TRUE(h.game.KeyDown[vk::Up]);
}

TEST(KeyTables, CodesOutsideTheTableAreDropped) {
    HeadlessGame h;
    // Negative codes and codes of 256 and above fall outside the 256-entry tables and must change
    // no entry.
    for (int key : {-1, -300, 256, 1000, 0x40000000}) {
        h.runner.KeyDown(key);
        h.runner.KeyUp(key);
    }
    // 0 and 255 are the two edge entries, so exactly these two markers may be set after the whole
    // test.
    h.runner.PressKey(255);
    h.runner.PressKey(0);
    int set = 0;
    for (int k = 0; k < 256; ++k) set += h.game.KeyReleased[k];
    EXPECT_EQ(set, 2);
    EXPECT_TRUE(h.game.KeyReleased[255]);
    EXPECT_TRUE(h.game.KeyReleased[0]);
}

// Screens that write down their steps; what a frame of each does is set by the test.
class RecordingScreens : public ScreenFactory {
public:
    // Each step is recorded with the screen's name in the owner's call list. Process also runs the
    // frame action the test set for its state, if there is one.
    class Page : public Screen {
    public:
        Page(RecordingScreens& owner, TGameState state, std::string name)
            : Screen(state), owner_(owner), name_(std::move(name)) {}
        void Enter() override { owner_.calls.push_back("enter " + name_); }
        void Process() override {
            owner_.calls.push_back("frame " + name_);
            if (auto f = owner_.frames.find(State()); f != owner_.frames.end()) f->second();
        }
        void Leave() override { owner_.calls.push_back("leave " + name_); }
        void Resume() override { owner_.calls.push_back("resume " + name_); }

    private:
        RecordingScreens& owner_;
        std::string name_;
    };

    // States missing from names get layer None. Pause and the exit question open over the screen
    // beneath; every other named state replaces it.
    ScreenLayer LayerOf(TGameState state) const override {
        if (!names.contains(state)) return ScreenLayer::None;
        return state == gsPause || state == gsExitRace ? ScreenLayer::OpensOver : ScreenLayer::Replaces;
    }
    // Ignores the screen beneath. names.at throws for a state that has no name.
    std::unique_ptr<Screen> Make(TGameState state, Screen*) override {
        return std::make_unique<Page>(*this, state, names.at(state));
    }

    std::map<TGameState, std::string> names = {{gsIntro, "intro"},   {gsOptions, "options"}, {gsHelp, "help"},
                                               {gsMainMenu, "menu"}, {gsRace, "race"},       {gsPause, "pause"},
                                               {gsExitRace, "question"}};
    std::map<TGameState, std::function<void()>> frames;
    std::vector<std::string> calls;
};

struct ScreenDispatch : ::testing::Test {
    // The game's screens take ownership of the factory. screens keeps a raw pointer to it, so the
    // test can read calls and set frame actions.
    ScreenDispatch() {
        auto owned = std::make_unique<RecordingScreens>();
        screens = owned.get();
        h.game.screens.SetFactory(std::move(owned));
    }
    HeadlessGame h;
    RecordingScreens* screens;
};

TEST_F(ScreenDispatch, ReachesTheStepsOfTheNamedScreen) {
    // After leaving options and entering help, one more Screen must be alive than at the start, so
    // the options page was destroyed.
    const int live = Screen::LiveCount();
    h.game.screens.GoTo(gsOptions);
    EXPECT_EQ(h.game.GameState, gsOptions);
    h.game.screens.Process();
    h.game.screens.GoTo(gsHelp);
    // gsChooseCar has no name in RecordingScreens, so the request is ignored and help stays.
    h.game.screens.GoTo(gsChooseCar);  // no screen of that value: nothing changes
    EXPECT_EQ(h.game.GameState, gsHelp);
    EXPECT_EQ(screens->calls,
              (std::vector<std::string>{"enter options", "frame options", "leave options", "enter help"}));
    EXPECT_EQ(Screen::LiveCount(), live + 1) << "the options page went with its screen";
}

TEST_F(ScreenDispatch, AChangeAskedForInAFrameComesBeforeTheNextFrame) {
    h.game.screens.GoTo(gsOptions);
    // The request is made during an options frame but carried out before the next frame. Step(3)
    // therefore gives one options frame and two help frames.
    screens->frames[gsOptions] = [&] { h.game.screens.Request(gsHelp); };
    h.runner.Step(3);
    EXPECT_EQ(screens->calls, (std::vector<std::string>{"enter options", "frame options", "leave options",
                                                        "enter help", "frame help", "frame help"}));
}

TEST_F(ScreenDispatch, TheFirstRequestWinsUntilItIsCarriedOut) {
    h.game.screens.GoTo(gsMainMenu);
    // Both requests come in one frame. Only the first, options, is carried out, and help is never
    // entered.
    screens->frames[gsMainMenu] = [&] {
        h.game.screens.Request(gsOptions);
        h.game.screens.Request(gsHelp);
    };
    h.runner.Step(2);
    EXPECT_EQ(h.game.GameState, gsOptions);
    EXPECT_EQ(std::ranges::count(screens->calls, "enter help"), 0);
}

TEST_F(ScreenDispatch, APageOverTheRaceLeavesItAliveAndGoesBackWithoutASetUp) {
    const int live = Screen::LiveCount();
    h.game.screens.GoTo(gsRace);
    h.game.screens.GoTo(gsPause);
    // The pause opens over the race, so both screens are alive: two more than at the start.
    EXPECT_EQ(Screen::LiveCount(), live + 2) << "the race stays under the pause";
    ASSERT_NE(h.game.screens.Beneath(), nullptr);
    EXPECT_EQ(h.game.screens.Beneath()->State(), gsRace);
    // Going back to the race leaves the pause and resumes the race without a new enter.
    h.game.screens.GoTo(gsRace);
    EXPECT_EQ(h.game.GameState, gsRace);
    h.game.screens.GoTo(gsExitRace);
    // Leaving the exit question for the menu ends both the question and the race beneath it, so
    // only the menu stays alive.
    h.game.screens.GoTo(gsMainMenu);
    EXPECT_EQ(Screen::LiveCount(), live + 1);
    EXPECT_EQ(screens->calls,
              (std::vector<std::string>{"enter race", "enter pause", "leave pause", "resume race", "enter question",
                                        "leave question", "leave race", "enter menu"}));
}

// The loader fake fails. Start must show one fixed message and request only data1, yet still set
// the cursor and the catalogue, and frames must still run.
TEST(StartUp, PictureFailureIsReportedAndStartUpGoesOn) {
    HeadlessGame h;
    h.loader.fail = true;
    h.Start();
    EXPECT_EQ(h.window.messages, std::vector<std::string>{"Cannot be loaded - file error or file crypted!"});
    ASSERT_EQ(h.loader.requested.size(), 1u);
    EXPECT_EQ(h.loader.requested[0], std::filesystem::path(ZB_BIN_DIR) / "Data/data1.oil");
    ASSERT_NE(h.game.MouseCursor, nullptr);
    EXPECT_EQ(h.game.catalogue.Tracks[0].Name.empty(), false);
    h.runner.Step(5);
}

TEST(StartUp, AContainerWithoutItsPicturesNamesThemAndStartUpGoesOn) {
    // A real container whose index lists nothing: it opens, and holds none of the pictures.
    test::TempDir data;
    std::filesystem::create_directories(data.path() / "Data");
    // The container holds only an index with a comment line, so it opens but every menu picture is
    // missing.
    testing::WriteZip(data.path() / "Data/data1.oil", {{"index.txt", testing::Bytes("# no pictures\n")}});
    HeadlessGame empty(test::Pictures::Built, data.path());
    empty.Start();
    ASSERT_EQ(empty.window.messages.size(), 1u);
    // The message names the first five missing pictures in list order and counts the rest as "and
    // N more", where N is the number of missing pictures less 5.
    EXPECT_EQ(empty.window.messages[0],
              std::string(kPictureLoadFailed) +
                  "\nMissing pictures: mousecursor, splash_back, splash_image, logo, name and " +
                  std::to_string(MissingPictures(ImageList(), PictureContainer::Menus).size() - 5) + " more");
    // Despite the missing pictures, five frames run and the game ends on the intro screen.
    empty.runner.Step(5);
    EXPECT_EQ(empty.game.GameState, gsIntro);

    HeadlessGame oneShort;
    // With only logo removed, the message names just logo, and the pictures that were found stay
    // loaded.
    std::erase_if(oneShort.loader.pictures, [](const Picture& p) { return p.name == "logo"; });
    oneShort.Start();
    EXPECT_EQ(oneShort.window.messages,
              std::vector<std::string>{std::string(kPictureLoadFailed) + "\nMissing pictures: logo"});
    EXPECT_NE(oneShort.game.OmegaImageList1.find("mainback"), nullptr) << "the pictures there are kept";
}

TEST(StartUp, MusicFollowsTheMusicSwitch) {
    for (bool music : {true, false}) {
        HeadlessGame h;
        FormCreate(h.game);
        h.audio.calls.clear();
        h.game.MusicOn = music;
        FormShow(h.game);
        // Menu music is played exactly once when music is on and never when it is off.
        const bool played = std::ranges::count(h.audio.calls, std::string("play:menumusic")) == 1;
        EXPECT_EQ(played, music);
    }
}

TEST(Shutdown, UnloadsTheThreeTracksInOrderAndSavesNothing) {
    HeadlessGame h;
    h.Start();
    h.audio.calls.clear();
    FormDestroy(h.game);
    // The music tracks are unloaded in this order: lose, game, then menu.
    EXPECT_EQ(h.audio.calls, (std::vector<std::string>{"unload:losemusic", "unload:gamemusic", "unload:menumusic"}));
    // Destroying the game must write neither config file.
    EXPECT_FALSE(std::filesystem::exists(h.WorkFile("Config.cfg")));
    EXPECT_FALSE(std::filesystem::exists(h.WorkFile("Configdat.cfg")));
}

// The race clock runs only while RaceTimerEnabled is set. While it runs, frames are turned into
// ticks at 100 per 90 frames: 90 frames give 100 ticks, 99 give 110, and 100 give 111.
TEST(GameRunnerClock, HundredRaceTicksPerNinetyFramesOnlyWhileEnabled) {
    HeadlessGame h;
    h.runner.Step(90);
    EXPECT_EQ(h.runner.RaceTicks(), 0);
    h.game.RaceTimerEnabled = true;
    h.runner.Step(90);
    EXPECT_EQ(h.runner.RaceTicks(), 100);
    h.runner.Step(9);
    EXPECT_EQ(h.runner.RaceTicks(), 110);
    h.runner.Step(1);
    EXPECT_EQ(h.runner.RaceTicks(), 111);
}

TEST_F(ScreenDispatch, TheRunnerStopsWhenTheWindowCloses) {
    h.game.screens.GoTo(gsIntro);
    int frames = 0;
    screens->frames[gsIntro] = [&] {
        if (++frames == 3) h.window.close();
    };
    // Step returns the number of frames it ran. The window closes during the third frame, so Step
    // stops at 3 of the 10 asked for.
    EXPECT_EQ(h.runner.Step(10), 3);
    EXPECT_TRUE(h.runner.Closed());
}

}  // namespace
}  // namespace zb
