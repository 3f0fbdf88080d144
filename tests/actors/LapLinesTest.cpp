// Check lines and the finish line: what makes a lap count, and who gets which place.
#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"
#include "actors/TCheckLine.h"
#include "actors/TFinishLine.h"

namespace zb::test {
namespace {

constexpr double kFar = 5000.0;

// Five check lines (0..4), a finish line and the player, all far apart until a test drives
// the player over one of them by moving that line onto the player's car for one frame.
class LapLines : public WorldFixture {
protected:
    LapLines() : player(AddPlayer()) {
        for (int i = 0; i < 5; ++i) lines.push_back(engine.Create<TCheckLine>(game, world, kFar, kFar, 0.0, i));
        world.CheckLineCount = 5;
        finish = engine.Create<TFinishLine>(game, world, kFar, kFar, 0.0);
        world.LapCount = 3;
    }

    // One frame in which the line lies under the player's car, then the line moves away.
    void Touch(Sprite& line) {
        CentreAt(line, 396.0, 321.0);
        line.Move();
        CentreAt(line, kFar, kFar);
    }
    void TouchLines(std::initializer_list<int> order) {
        for (int i : order) Touch(*lines[static_cast<size_t>(i)]);
    }
    // A full, valid lap: every check line in order, then the finish line.
    void DriveLap() {
        TouchLines({0, 1, 2, 3, 4});
        Touch(*finish);
    }

    TPlayer& player;
    std::vector<TCheckLine*> lines;
    TFinishLine* finish = nullptr;
};

TEST_F(LapLines, OnlyTheNextCheckLineIsShownAndMarksTheRadarTarget) {
    player.NextCheckLine = 3;
    lines[3]->X = 100.0f;
    lines[3]->Y = 50.0f;
    for (TCheckLine* line : lines) line->Move();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)]->Visible, i == 3) << i;
    EXPECT_DOUBLE_EQ(player.CheckTargetX, 100.0 + 88.0);
    EXPECT_DOUBLE_EQ(player.CheckTargetY, 50.0 + 88.0);
}

TEST_F(LapLines, CheckLinesCountOnlyInOrderAndWrapAfterTheLast) {
    TouchLines({1, 3});
    EXPECT_EQ(player.NextCheckLine, 0);
    TouchLines({0, 0, 1});
    EXPECT_EQ(player.NextCheckLine, 2);
    TouchLines({2, 3, 4});
    EXPECT_EQ(player.NextCheckLine, 0);
}

TEST_F(LapLines, LineTwoArmsTheLapEvenWhenOthersWereSkipped) {
    player.LapArmed = false;
    Touch(*lines[3]);
    EXPECT_FALSE(player.LapArmed);
    Touch(*lines[2]);
    EXPECT_TRUE(player.LapArmed);
    EXPECT_EQ(player.NextCheckLine, 0);
}

TEST_F(LapLines, PulseRunsBetween48And232WhetherShownOrNot) {
    TCheckLine& hidden = *lines[4];
    int low = 255, high = 0;
    for (int frame = 0; frame < 400; ++frame) {
        hidden.Move();
        low = std::min<int>(low, hidden.Alpha);
        high = std::max<int>(high, hidden.Alpha);
    }
    EXPECT_FALSE(hidden.Visible);
    EXPECT_EQ(low, 48);
    EXPECT_EQ(high, 232);
}

TEST_F(LapLines, PlayerWhoSkipsACheckLineGetsNoLap) {
    Touch(*finish);  // the start: lap 0 -> 1
    ASSERT_EQ(player.Lap, 1);
    TouchLines({0, 1, 2, 4});  // line 3 skipped
    Touch(*finish);
    EXPECT_EQ(player.Lap, 1);
    EXPECT_FALSE(player.LapArmed);
}

TEST_F(LapLines, RefusedCrossingDisarmsUntilLineTwoIsTouchedAgain) {
    Touch(*finish);
    TouchLines({0, 1, 2, 4});
    Touch(*finish);  // refused
    TouchLines({3, 4});  // now in order again, but not re-armed
    Touch(*finish);
    EXPECT_EQ(player.Lap, 1);
    Touch(*lines[2]);
    Touch(*finish);
    EXPECT_EQ(player.Lap, 2);
}

TEST_F(LapLines, CrossingIsAcceptedWithLineZeroAlreadyTouched) {
    Touch(*finish);
    TouchLines({0, 1, 2, 3, 4, 0});
    ASSERT_EQ(player.NextCheckLine, 1);
    Touch(*finish);
    EXPECT_EQ(player.Lap, 2);
}

TEST_F(LapLines, FirstCrossingStartsTheLapClockAndLaterOnesKeepTheBestLap) {
    Touch(*finish);
    EXPECT_TRUE(player.LapClockRunning);
    EXPECT_EQ(player.BestLap, kNoTime);

    struct Lap {
        TRaceTime time;
        TRaceTime bestAfter;
    };
    const Lap laps[] = {
        {{50, 40, 1}, {50, 40, 1}},  // the first lap always beats "no time"
        {{51, 40, 1}, {50, 40, 1}},  // slower by a hundredth
        {{0, 59, 0}, {0, 59, 0}},    // under a minute
        {{0, 0, 1}, {0, 59, 0}},     // a minute beats 59 s only the other way round
    };
    world.LapCount = 10;
    for (const Lap& lap : laps) {
        player.LapTime = lap.time;
        DriveLap();
        EXPECT_EQ(player.BestLap, lap.bestAfter);
        EXPECT_EQ(player.LapTime, (TRaceTime{0, 0, 0}));
    }
    EXPECT_EQ(player.Lap, 5);
}

TEST_F(LapLines, LastCrossingWritesThePlayersResultAndEndsTheirRace) {
    world.LapCount = 1;
    world.FinishDelay = 77;
    player.ControlsEnabled = true;
    Touch(*finish);
    EXPECT_FALSE(world.PlayerFinished);
    player.RaceMinutes = 1;
    player.RaceSeconds = 2;
    player.RaceHundredths = 3;
    DriveLap();

    EXPECT_TRUE(world.PlayerFinished);
    EXPECT_EQ(player.FinishPlace, 1);
    EXPECT_EQ(world.NextPlace, 2);
    const TRaceResult& row = world.Results[1];
    EXPECT_EQ(row.CarId, kPlayerCarId);
    EXPECT_EQ(row.Minutes, 1);
    EXPECT_EQ(row.Seconds, 2);
    EXPECT_EQ(row.Hundredths, 3);
    EXPECT_FALSE(player.ControlsEnabled);
    EXPECT_FALSE(player.PositionTracking);
    EXPECT_EQ(world.FinishDelay, 0);
}

class ComputerLaps : public LapLines {
protected:
    // A computer car sitting on the finish line, with marks 1..4 on the path.
    TEnemyCar& CarOnTheLine() {
        world.MarkedPointCount = 5;
        TEnemyCar& car = AddComputerCar(396.0, 321.0);
        car.Driving = true;
        CentreAt(*finish, 396.0, 321.0);
        return car;
    }
};

TEST_F(ComputerLaps, NeedEveryMarkFromTwoUp) {
    TEnemyCar& car = CarOnTheLine();
    player.LapArmed = false;
    car.MarksPassed.fill(false);
    car.MarksPassed[1] = false;  // mark 1 never counts
    car.MarksPassed[2] = car.MarksPassed[4] = true;
    finish->Move();
    EXPECT_EQ(car.Lap, 0);

    car.MarksPassed[3] = true;
    finish->Move();
    EXPECT_EQ(car.Lap, 1);
    for (int k = 2; k <= 4; ++k) EXPECT_FALSE(car.MarksPassed[static_cast<size_t>(k)]) << k;
    EXPECT_TRUE(car.LapArmed);  // the finish line never disarms a computer car
}

TEST_F(ComputerLaps, WithTwoMarksOrFewerEveryFrameOnTheLineIsALap) {
    TEnemyCar& car = CarOnTheLine();
    world.MarkedPointCount = 2;
    player.LapArmed = false;
    car.MarksPassed.fill(false);
    for (int frame = 0; frame < 3; ++frame) finish->Move();
    EXPECT_EQ(car.Lap, 3);
}

TEST_F(ComputerLaps, FinishBeforeThePlayerWithinAFrame) {
    TEnemyCar& car = CarOnTheLine();
    world.LapCount = 2;
    car.Lap = 2;
    player.Lap = 2;
    car.RaceSeconds = 40;
    finish->Move();

    EXPECT_FALSE(car.Driving);
    EXPECT_EQ(car.Lap, 3);
    EXPECT_EQ(world.Results[1].CarId, car.Number);
    EXPECT_EQ(world.Results[1].Seconds, 40);
    EXPECT_EQ(world.Results[2].CarId, kPlayerCarId);
    EXPECT_EQ(player.FinishPlace, 2);
    EXPECT_EQ(world.NextPlace, 3);
}

TEST_F(ComputerLaps, AFinisherBeyondTheEightRowsStopsButWritesNoRow) {
    TEnemyCar& car = CarOnTheLine();
    player.LapArmed = false;
    world.LapCount = 1;
    car.Lap = 1;
    for (int place = 1; place <= kMaxResults; ++place)
        world.Results[static_cast<size_t>(place)] = {place, 0, 0, 9};
    world.NextPlace = kMaxResults + 1;
    finish->Move();

    EXPECT_FALSE(car.Driving);
    EXPECT_EQ(world.NextPlace, kMaxResults + 2);
    EXPECT_FALSE(world.PlayerFinished);
    for (int place = 1; place <= kMaxResults; ++place)
        EXPECT_EQ(world.Results[static_cast<size_t>(place)].CarId, place);
}

}  // namespace
}  // namespace zb::test
