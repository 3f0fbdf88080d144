/*
 * Exercises RunHeadlessRace, which runs a race from HeadlessRaceOptions without a screen. It
 * returns one row per car, the frames run, whether the player finished, and an error string. The
 * tests hook beforeFrame and afterFrame to record keys or watch the world, and they parse the CSV
 * trace it writes. They check that recorded keys replay to the same trace, that trace positions
 * undo the world's scroll, and that times follow the frames at 90 a second from the green light.
 * They also check that bad options or track files give an error with no rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "race/HeadlessRace.h"
#include "shell/Game.h"
#include "support/RaceOnScreen.h"
#include "support/TempDir.h"

namespace zb {
namespace {

// The race clock starts on this frame, so every expected time below counts frames from it.
constexpr int kGreenLightFrame = 250;

// A fixed seed makes repeated runs of these options drive the same race.
HeadlessRaceOptions OneLapOnTrackOne() {
    HeadlessRaceOptions o;
    o.dataRoot = ZB_BIN_DIR;
    o.track = 1;
    o.laps = 1;
    o.seed = 11;
    return o;
}

// Converts a time to hundredths: 1:02.35 gives (1 * 60 + 2) * 100 + 35 = 6235.
int Hundredths(const TRaceTime& t) { return (t.Minutes * 60 + t.Seconds) * 100 + t.Hundredths; }

TEST(HeadlessRace, ARecordedDriveReplaysToTheSameTraceAndTimesFollowTheFrames) {
    // The computer drives the player's car once; its keys are recorded.
    HeadlessRaceOptions o = OneLapOnTrackOne();
    InputRecording recorded;
    // The computer drives the player's car while the keys it holds are appended once per frame,
    // before the frame runs.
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
        // The first replay reads the stream to its end. clear() resets the end-of-file state so
        // that seekg(0) can rewind it for the second replay.
        text.clear();
        text.seekg(0);
        // The optional is dereferenced without a check, so text that failed to read would end the
        // test badly.
        r.recording = *InputRecording::Read(text);
        r.driver = RaceDriver::Recording;
        std::ostringstream out;
        r.trace = &out;
        finishFrame = -1;
        r.afterFrame = [&](Game& game, int frame) {
            // Keeps only the first frame on which the player counts as finished.
            if (finishFrame < 0 && test::RaceOnScreen(game).PlayerFinished) finishFrame = frame;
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
    // Worked through: a finish at frame 1150 is 900 frames after the green light, which is 900 *
    // 100 / 90 = 1000 hundredths, or 10.00 s.
    const double expected = (finish1 - kGreenLightFrame) * 100.0 / 90.0;
    EXPECT_NEAR(Hundredths(*you.raceTime), expected, 1.0);
    ASSERT_TRUE(you.bestLap);
    EXPECT_EQ(you.laps, 1);
    // With a single lap, the best lap can be no longer than the race time.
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
    // The first line is the CSV header, and car rows follow it.
    EXPECT_EQ(line, "frame,car,x,y,heading,direction,speed,lap,next,place");
    std::string firstPlayer, lastPlayer;
    while (std::getline(rows, line)) {
        // Only lines containing ",100," are compared. Of these, the first four fields are read,
        // and x and y form the position.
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
    // The position is kept as text, so the check is that it never changes at all across the run.
    EXPECT_EQ(firstPlayer, lastPlayer);
}

TEST(HeadlessRace, RefusesOptionsOutOfRange) {
    struct Case {
        int track, car, laps, opponents;
    };
    // Each case puts exactly one field out of range: track 0, track 13, car 6, 0 laps, or 8
    // opponents.
    for (const Case c : {Case{0, 1, 1, 4}, Case{13, 1, 1, 4}, Case{1, 6, 1, 4}, Case{1, 1, 0, 4}, Case{1, 1, 1, 8}}) {
        HeadlessRaceOptions o = OneLapOnTrackOne();
        o.track = c.track;
        o.car = c.car;
        o.laps = c.laps;
        o.opponents = c.opponents;
        EXPECT_FALSE(RunHeadlessRace(o).error.empty()) << c.track << " " << c.car << " " << c.laps << " " << c.opponents;
    }
}


// Race clock ticks owed for frames run after the green light: 100 for every 90.
double TicksFor(int frames) { return frames * 100.0 / 90.0; }

HeadlessRaceOptions TwoLapsOnTrackOne() {
    HeadlessRaceOptions o = OneLapOnTrackOne();
    o.laps = 2;
    o.seed = 5;
    return o;
}

// Returns nullptr when no row carries that car id.
const HeadlessRaceRow* RowOf(const HeadlessRaceResult& r, int carId) {
    for (const HeadlessRaceRow& row : r.rows)
        if (row.carId == carId) return &row;
    return nullptr;
}

TEST(HeadlessRace, TraceMovesEachCarOnTheTrackByItsSpeedThoughTheWorldScrolls) {
    // The world scrolls under the player's car; the trace undoes that, so on the track every car
    // moves each frame by the speed it had after the frame before (bumps aside).
    HeadlessRaceOptions o = TwoLapsOnTrackOne();
    o.maxFrames = 900;
    std::ostringstream trace;
    o.trace = &trace;
    ASSERT_EQ(RunHeadlessRace(o).error, "");

    struct Row {
        double x, y, speed;
    };
    std::map<int, std::map<int, Row>> cars;  // car -> frame -> row
    std::istringstream rows(trace.str());
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "frame,car,x,y,heading,direction,speed,lap,next,place");
    while (std::getline(rows, line)) {
        int frame = 0, car = 0;
        double x = 0, y = 0, heading = 0, direction = 0, speed = 0;
        // Reads the first seven fields. sscanf returns how many it matched, so a short or
        // malformed line fails the check. The lap, next and place fields are not read.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%lf,%lf,%lf,%lf,%lf", &frame, &car, &x, &y, &heading, &direction,
                              &speed),
                  7)
            << line;
        cars[car][frame] = {x, y, speed};
    }
    ASSERT_TRUE(cars.count(kPlayerCarId));
    // The top speed is clamped before the move, after the speed of the frame before was written,
    // so a frame's thrust (under 0.1) may stand between the two. Missing the scroll would be
    // off by the player's whole speed.
    constexpr double kSpeedSlack = 0.2;
    for (const auto& [car, frames] : cars) {
        int moving = 0, matching = 0;
        // Starts just after the green light. frames.at throws if any frame is missing from a car's
        // trace.
        for (int f = kGreenLightFrame + 1; f < o.maxFrames; ++f) {
            const Row& before = frames.at(f - 1);
            const Row& now = frames.at(f);
            // Frames where the car is near standing still are skipped.
            if (std::abs(before.speed) < 0.5) continue;
            ++moving;
            // Compares the distance moved this frame with the speed written the frame before.
            if (std::abs(std::hypot(now.x - before.x, now.y - before.y) - std::abs(before.speed)) < kSpeedSlack) ++matching;
        }
        EXPECT_GT(moving, 300) << "car " << car;
        // At least nine moving frames in ten must match: 400 moving frames need 360.
        EXPECT_GE(matching, moving * 9 / 10) << "car " << car;
    }
}

TEST(HeadlessRace, RaceAndLapTimesAreTheFramesRunAtNinetyASecond) {
    HeadlessRaceOptions o = TwoLapsOnTrackOne();
    int playerFinishFrame = -1;
    std::vector<int> playerCrossings;  // frames at which the player's lap counter moved on
    int lastLap = 0;
    // Holds a finish frame per computer car, with -1 meaning the car has not finished yet.
    std::vector<int> computerFinishFrame(10, -1);
    o.afterFrame = [&](Game& game, int frame) {
        const RaceWorld& w = test::RaceOnScreen(game);
        if (w.PlayerFinished && playerFinishFrame < 0) playerFinishFrame = frame;
        // A crossing is recorded when the lap counter changes, and on the frame the player
        // finishes.
        if (w.Player->Lap != lastLap || (w.PlayerFinished && playerFinishFrame == frame)) playerCrossings.push_back(frame);
        lastLap = w.Player->Lap;
        for (int i = 0; i < w.EnemyCount; ++i)
            if (w.EnemyCars[i]->Lap > w.LapCount && computerFinishFrame[i] < 0) computerFinishFrame[i] = frame;
    };
    const HeadlessRaceResult r = RunHeadlessRace(o);
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.playerFinished) << "the computer driver did not bring the player's car home";

    const HeadlessRaceRow* player = RowOf(r, kPlayerCarId);
    ASSERT_NE(player, nullptr);
    EXPECT_GE(player->place, 1);
    EXPECT_EQ(player->laps, 2);
    ASSERT_TRUE(player->raceTime && player->bestLap);
    EXPECT_NEAR(Hundredths(*player->raceTime), TicksFor(playerFinishFrame - kGreenLightFrame), 1.0);

    ASSERT_EQ(playerCrossings.size(), 3u);  // the start of lap 1, lap 2, the finish
    // The fastest lap is the shorter of the two frame gaps between crossings.
    const int fastest = std::min(playerCrossings[1] - playerCrossings[0], playerCrossings[2] - playerCrossings[1]);
    EXPECT_NEAR(Hundredths(*player->bestLap), TicksFor(fastest), 1.0);

    for (const HeadlessRaceRow& row : r.rows) {
        // A place of 0 marks a car that did not finish, like the player's car when nobody drives
        // it.
        if (row.carId == kPlayerCarId || row.place == 0) continue;
        ASSERT_TRUE(row.raceTime);
        EXPECT_NEAR(Hundredths(*row.raceTime), TicksFor(computerFinishFrame[row.carId] - kGreenLightFrame), 1.0)
            << "computer car " << row.carId;
    }
}

TEST(HeadlessRace, WithNobodyDrivingTheRaceEndsWhenEveryComputerCarIsHome) {
    HeadlessRaceOptions o = TwoLapsOnTrackOne();
    o.laps = 1;
    o.driver = RaceDriver::Nobody;
    const HeadlessRaceResult r = RunHeadlessRace(o);
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.playerFinished);
    // With no one driving the player's car, the race ends early, once every computer car is home.
    EXPECT_LT(r.frames, o.maxFrames);
    ASSERT_FALSE(r.rows.empty());
    for (const HeadlessRaceRow& row : r.rows) {
        if (row.carId == kPlayerCarId) {
            EXPECT_EQ(row.place, 0);
            EXPECT_EQ(row.laps, 0);
        } else {
            EXPECT_GE(row.place, 1) << "computer car " << row.carId;
            EXPECT_EQ(row.laps, 1);
        }
    }

    o.framesAfterLastHome = 200;
    // The second run is the same race, so it must last exactly 200 frames longer.
    EXPECT_EQ(RunHeadlessRace(o).frames, r.frames + 200) << "runs on after the last car is home when asked";
}

TEST(HeadlessRace, RefusesATrackFileThatCannotBeRaced) {
    test::TempDir dir;
    const std::filesystem::path empty = dir.path() / "empty.prd";
    // A file holding a single zero byte, which is no track.
    std::ofstream(empty).put('\0');
    struct Case {
        const char* what;
        void (*change)(HeadlessRaceOptions&, const std::filesystem::path&);
    };
    // A track source that the game's track compiler must refuse.
    std::ofstream(dir.path() / "broken.trk") << "laps 3\ngrid\nF-7\n|.Q\nend\n";
    const Case cases[] = {
        {"a track file that is no track", [](HeadlessRaceOptions& o, const auto& f) { o.trackFile = f; }},
        {"a missing track file", [](HeadlessRaceOptions& o, const auto& f) { o.trackFile = f.string() + ".gone"; }},
        {"a faulty track source", [](HeadlessRaceOptions& o, const auto& f) { o.trackFile = f.parent_path() / "broken.trk"; }},
        {"a missing track source", [](HeadlessRaceOptions& o, const auto& f) { o.trackFile = f.parent_path() / "gone.trk"; }},
    };
    for (const Case& c : cases) {
        HeadlessRaceOptions o = TwoLapsOnTrackOne();
        // Every case gets the empty file's path. Some use only its folder to point at other files.
        c.change(o, empty);
        const HeadlessRaceResult r = RunHeadlessRace(o);
        EXPECT_NE(r.error, "") << c.what;
        EXPECT_TRUE(r.rows.empty()) << c.what;
    }
    HeadlessRaceOptions faulty = TwoLapsOnTrackOne();
    faulty.trackFile = dir.path() / "broken.trk";
    // The error from a faulty source starts with the file name and a colon, followed by the line.
    EXPECT_NE(RunHeadlessRace(faulty).error.find("broken.trk:"), std::string::npos) << "the source's name and line";
}

// A track source is compiled as the game compiles the players' own tracks, and raced.
TEST(HeadlessRace, RacesATrackSource) {
    HeadlessRaceOptions o = OneLapOnTrackOne();
    o.trackFile = std::filesystem::path(ZB_SOURCE_DIR) / "docs/example-track.trk";
    o.opponents = 2;
    const HeadlessRaceResult r = RunHeadlessRace(o);
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.playerFinished);
    EXPECT_EQ(r.rows.size(), 3u);
    ASSERT_FALSE(r.rows.empty());
    // The first row's drawn road share must be above 0.8.
    EXPECT_GT(r.rows[0].drawnRoadShare.value_or(0), 0.8) << "measured on the source's own road";
}

}  // namespace
}  // namespace zb
