// How hard the computer cars drive.
#include <gtest/gtest.h>

#include <algorithm>

#include "race/HeadlessRace.h"

namespace zb {
namespace {

// The sum of the computer cars' race times, in hundredths, over one lap of track 1.
int FieldTime(Difficulty difficulty) {
    HeadlessRaceOptions o;
    o.dataRoot = ZB_BIN_DIR;
    o.track = 1;
    o.laps = 1;
    o.driver = RaceDriver::Nobody;
    o.difficulty = difficulty;
    const HeadlessRaceResult result = RunHeadlessRace(o);
    EXPECT_TRUE(result.error.empty()) << result.error;
    int sum = 0;
    for (const HeadlessRaceRow& row : result.rows) {
        if (row.carId == kPlayerCarId) continue;
        EXPECT_TRUE(row.raceTime) << DifficultyName(difficulty) << ": every computer car finishes";
        if (row.raceTime) sum += (row.raceTime->Minutes * 60 + row.raceTime->Seconds) * 100 + row.raceTime->Hundredths;
    }
    return sum;
}

TEST(Difficulty, EasyComputerCarsAreSlowerAndHardOnesFasterThanNormal) {
    const int easy = FieldTime(Difficulty::Easy);
    const int normal = FieldTime(Difficulty::Normal);
    const int hard = FieldTime(Difficulty::Hard);
    EXPECT_GT(easy, normal);
    EXPECT_LT(hard, normal);
}

}  // namespace
}  // namespace zb
