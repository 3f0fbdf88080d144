// The ghost in real races: what one race records, the next replays frame by frame.
#include <gtest/gtest.h>

#include "actors/TGhostCar.h"
#include "race/HeadlessRace.h"
#include "shell/Game.h"
#include "track/GhostRun.h"

namespace zb {
namespace {

HeadlessRaceOptions ThreeLaps() {
    HeadlessRaceOptions o;
    o.dataRoot = ZB_BIN_DIR;
    o.track = 2;
    o.laps = 3;
    o.opponents = 1;
    o.seed = 5;
    return o;
}

TEST(GhostRace, TheBestLapOfOneRaceReplaysFrameExactlyInTheNext) {
    HeadlessRaceOptions first = ThreeLaps();
    GhostRecorder recorder;
    first.afterFrame = [&](Game& game, int) {
        if (game.world.Player) recorder.Observe(PlayerLapProgress(game.world), PlayerGhostFrame(game.world));
    };
    ASSERT_TRUE(RunHeadlessRace(first).playerFinished);
    ASSERT_TRUE(recorder.best());
    const GhostLap ghost = *recorder.best();

    // The same drive again: in the lap the ghost was made of, it covers the player's car exactly.
    HeadlessRaceOptions second = ThreeLaps();
    GhostPlayback playback(ghost);
    int shownFrames = 0, exactFrames = 0;
    second.afterFrame = [&](Game& game, int) {
        if (!game.world.Player) return;
        const std::optional<GhostFrame> shown = playback.Observe(PlayerLapProgress(game.world));
        if (!shown) return;
        ++shownFrames;
        if (*shown == PlayerGhostFrame(game.world)) ++exactFrames;
    };
    ASSERT_TRUE(RunHeadlessRace(second).playerFinished);
    EXPECT_EQ(exactFrames, static_cast<int>(ghost.frames.size()));
    EXPECT_GT(shownFrames, exactFrames) << "the other laps show the ghost too, where it differs";
}

}  // namespace
}  // namespace zb
