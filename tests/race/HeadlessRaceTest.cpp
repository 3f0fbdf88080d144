#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "actors/TPlayer.h"
#include "race/HeadlessRace.h"
#include "shell/Game.h"

namespace zb {
namespace {

constexpr int kGreenLightFrame = 250;

HeadlessRaceOptions OneLapOnTrackOne() {
    HeadlessRaceOptions o;
    o.dataRoot = ZB_BIN_DIR;
    o.track = 1;
    o.laps = 1;
    o.seed = 11;
    return o;
}

int Hundredths(const TRaceTime& t) { return (t.Minutes * 60 + t.Seconds) * 100 + t.Hundredths; }

TEST(HeadlessRace, ARecordedDriveReplaysToTheSameTraceAndTimesFollowTheFrames) {
    // The computer drives the player's car once; its keys are recorded.
    HeadlessRaceOptions o = OneLapOnTrackOne();
    InputRecording recorded;
    o.beforeFrame = [&](Game& game, int) { recorded.Append(HeldKeys(game)); };
    std::ostringstream driven;
    o.trace = &driven;
    const HeadlessRaceResult first = RunHeadlessRace(o);
    ASSERT_TRUE(first.error.empty()) << first.error;
    ASSERT_TRUE(first.playerFinished);

    // Replayed twice from the text form, the keys drive the very same race.
    std::stringstream text;
    recorded.Write(text);
    auto replay = [&](std::string& trace, int& finishFrame) {
        HeadlessRaceOptions r = OneLapOnTrackOne();
        text.clear();
        text.seekg(0);
        r.recording = *InputRecording::Read(text);
        r.driver = RaceDriver::Recording;
        std::ostringstream out;
        r.trace = &out;
        finishFrame = -1;
        r.afterFrame = [&](Game& game, int frame) {
            if (finishFrame < 0 && game.world.PlayerFinished) finishFrame = frame;
        };
        const HeadlessRaceResult result = RunHeadlessRace(r);
        trace = out.str();
        return result;
    };
    std::string trace1, trace2;
    int finish1 = 0, finish2 = 0;
    const HeadlessRaceResult a = replay(trace1, finish1);
    const HeadlessRaceResult b = replay(trace2, finish2);
    EXPECT_EQ(trace1, trace2);
    EXPECT_EQ(trace1, driven.str());
    EXPECT_EQ(finish1, finish2);

    // The clock runs from the green light: 100 ticks for every 90 frames, to within a tick.
    const HeadlessRaceRow& you = a.rows[static_cast<size_t>(std::find_if(a.rows.begin(), a.rows.end(), [](const auto& r) {
                                                                 return r.carId == kPlayerCarId;
                                                             }) - a.rows.begin())];
    ASSERT_TRUE(you.raceTime);
    const double expected = (finish1 - kGreenLightFrame) * 100.0 / 90.0;
    EXPECT_NEAR(Hundredths(*you.raceTime), expected, 1.0);
    ASSERT_TRUE(you.bestLap);
    EXPECT_EQ(you.laps, 1);
    EXPECT_LE(Hundredths(*you.bestLap), Hundredths(*you.raceTime));
}

TEST(HeadlessRace, TheTraceUndoesTheWorldScroll) {
    // With nobody driving, the player's car stands still on the grid: its track position
    // stays put while the world around it is moved to bring it under the screen point.
    HeadlessRaceOptions o = OneLapOnTrackOne();
    o.driver = RaceDriver::Nobody;
    o.maxFrames = 400;
    std::ostringstream trace;
    o.trace = &trace;
    const HeadlessRaceResult r = RunHeadlessRace(o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    std::istringstream rows(trace.str());
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "frame,car,x,y,heading,direction,speed,lap,next,place");
    std::string firstPlayer, lastPlayer;
    while (std::getline(rows, line)) {
        if (line.find(",100,") == std::string::npos) continue;
        std::istringstream fields(line);
        std::string frame, car, x, y;
        std::getline(fields, frame, ',');
        std::getline(fields, car, ',');
        std::getline(fields, x, ',');
        std::getline(fields, y, ',');
        const std::string position = x + "," + y;
        if (firstPlayer.empty()) firstPlayer = position;
        lastPlayer = position;
    }
    EXPECT_FALSE(firstPlayer.empty());
    EXPECT_EQ(firstPlayer, lastPlayer);
}

TEST(HeadlessRace, RefusesOptionsOutOfRange) {
    struct Case {
        int track, car, laps, opponents;
    };
    for (const Case c : {Case{0, 1, 1, 4}, Case{13, 1, 1, 4}, Case{1, 6, 1, 4}, Case{1, 1, 0, 4}, Case{1, 1, 1, 8}}) {
        HeadlessRaceOptions o = OneLapOnTrackOne();
        o.track = c.track;
        o.car = c.car;
        o.laps = c.laps;
        o.opponents = c.opponents;
        EXPECT_FALSE(RunHeadlessRace(o).error.empty()) << c.track << " " << c.car << " " << c.laps << " " << c.opponents;
    }
}

}  // namespace
}  // namespace zb
