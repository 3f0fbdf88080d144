// A player's track in the track list, a broken one, and a race on the first, drawn for real on
// the offscreen SDL renderer with the built pictures; kept in bin/screenshots for a look.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Keys.h"
#include "race/Autopilot.h"
#include "race/InputRecording.h"
#include "shell/CustomTrackLoading.h"
#include "support/CapturingCanvas.h"
#include "track/CustomTracks.h"

namespace zb {
namespace {

TEST(CustomTrackScreenshots, AValidAndABrokenTrackInTheListAndARaceOnTheValidOne) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::ScreenshotGame shots;
    Game& game = shots.game;
    GameRunner& runner = shots.runner;
    const std::filesystem::path folder = shots.work.path() / kCustomTrackFolder;
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(std::filesystem::path(ZB_SOURCE_DIR) / "docs/example-track.trk",
                               folder / "Harbour Loop.trk");
    std::ofstream(folder / "Twisty.trk") << "grid\nF---7\n|...|\nL-7-J\nend\nstart 2 0 right\n";
    AddCustomTracks(game);
    ASSERT_EQ(game.catalogue.CustomTracks.size(), 2u);
    auto shoot = [&](const char* name) { EXPECT_FALSE(shots.Shoot(name).empty()) << name; };

    game.catalogue.TrackIndex = 12;
    game.screens.GoTo(gsChooseTrack);
    runner.Step(27);
    shoot("track-choice-custom");
    runner.PressKey(vk::Right);
    runner.Step(1);
    shoot("track-choice-custom-broken");

    game.catalogue.TrackIndex = 12;
    game.screens.GoTo(gsRace);
    ASSERT_EQ(game.GameState, gsRace);
    Autopilot pilot;
    for (int i = 0; i < 600; ++i) {
        ApplyHeldKeys(game, pilot.Keys(game));
        runner.Step(1);
    }
    shoot("race-custom-track");
}

}  // namespace
}  // namespace zb
