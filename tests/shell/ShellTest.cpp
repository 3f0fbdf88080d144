// The shell: key tables, screen dispatch, start-up and shutdown, the frame runner.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Keys.h"
#include "platform/OilFixture.h"
#include "shell/PictureLoading.h"
#include "support/HeadlessGame.h"

namespace zb {
namespace {

using test::HeadlessGame;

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
    for (int key : {-1, -300, 256, 1000, 0x40000000}) {
        h.runner.KeyDown(key);
        h.runner.KeyUp(key);
    }
    h.runner.PressKey(255);
    h.runner.PressKey(0);
    int set = 0;
    for (int k = 0; k < 256; ++k) set += h.game.KeyReleased[k];
    EXPECT_EQ(set, 2);
    EXPECT_TRUE(h.game.KeyReleased[255]);
    EXPECT_TRUE(h.game.KeyReleased[0]);
}

TEST(ScreenDispatch, ReachesTheHandlersOfTheNamedScreen) {
    HeadlessGame h;
    std::vector<std::string> calls;
    auto record = [&](std::string what) { return [&calls, what] { calls.push_back(what); }; };
    h.game.screens = {};
    h.game.screens[static_cast<size_t>(gsOptions)] = {record("enter options"), record("leave options"),
                                                       record("frame options")};
    h.game.screens[static_cast<size_t>(gsHelp)] = {record("enter help"), nullptr, nullptr};

    EnterScreen(h.game, gsOptions);
    ProcessScreen(h.game, gsOptions);
    LeaveScreen(h.game, gsOptions);
    EnterScreen(h.game, gsHelp);
    LeaveScreen(h.game, gsHelp);    // no tear-down: nothing happens
    ProcessScreen(h.game, gsRace);  // no screen registered
    EXPECT_EQ(calls, (std::vector<std::string>{"enter options", "frame options", "leave options", "enter help"}));
    EXPECT_EQ(h.game.GameState, gsIntro) << "the dispatchers never set GameState themselves";
}

TEST(ScreenDispatch, FrameRunsTheCurrentScreen) {
    HeadlessGame h;
    int options = 0, help = 0;
    h.game.screens = {};
    h.game.screens[static_cast<size_t>(gsOptions)].process = [&] {
        ++options;
        h.game.GameState = gsHelp;
    };
    h.game.screens[static_cast<size_t>(gsHelp)].process = [&] { ++help; };
    h.game.GameState = gsOptions;
    h.runner.Step(3);
    EXPECT_EQ(options, 1);
    EXPECT_EQ(help, 2);
}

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
    testing::WriteZip(data.path() / "Data/data1.oil", {{"index.txt", testing::Bytes("# no pictures\n")}});
    HeadlessGame empty(test::Pictures::Built, data.path());
    empty.Start();
    ASSERT_EQ(empty.window.messages.size(), 1u);
    EXPECT_EQ(empty.window.messages[0],
              std::string(kPictureLoadFailed) +
                  "\nMissing pictures: mousecursor, splash_back, splash_image, logo, name and " +
                  std::to_string(MissingPictures(ImageList(), PictureContainer::Menus).size() - 5) + " more");
    empty.runner.Step(5);
    EXPECT_EQ(empty.game.GameState, gsIntro);

    HeadlessGame oneShort;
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
        const bool played = std::ranges::count(h.audio.calls, std::string("play:menumusic")) == 1;
        EXPECT_EQ(played, music);
    }
}

TEST(Shutdown, UnloadsTheThreeTracksInOrderAndSavesNothing) {
    HeadlessGame h;
    h.Start();
    h.audio.calls.clear();
    FormDestroy(h.game);
    EXPECT_EQ(h.audio.calls, (std::vector<std::string>{"unload:losemusic", "unload:gamemusic", "unload:menumusic"}));
    EXPECT_FALSE(std::filesystem::exists(h.WorkFile("Config.cfg")));
    EXPECT_FALSE(std::filesystem::exists(h.WorkFile("Configdat.cfg")));
}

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

TEST(GameRunnerClock, StopsWhenTheWindowCloses) {
    HeadlessGame h;
    int frames = 0;
    h.game.screens = {};
    h.game.screens[static_cast<size_t>(gsIntro)].process = [&] {
        if (++frames == 3) h.window.close();
    };
    EXPECT_EQ(h.runner.Step(10), 3);
    EXPECT_TRUE(h.runner.Closed());
}

}  // namespace
}  // namespace zb
