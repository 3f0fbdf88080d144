// How hard the computer cars drive.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

#include "actors/TEnemyCar.h"
#include "race/HeadlessRace.h"
#include "support/TestGame.h"
#include "support/TestTrack.h"

namespace zb {
namespace {

// The computer cars' mean race time over one lap of a track, in hundredths.
double FieldTime(int track, Difficulty difficulty) {
    HeadlessRaceOptions o;
    o.dataRoot = ZB_BIN_DIR;
    o.track = track;
    o.laps = 1;
    o.driver = RaceDriver::Nobody;
    o.difficulty = difficulty;
    const HeadlessRaceResult result = RunHeadlessRace(o);
    EXPECT_TRUE(result.error.empty()) << result.error;
    int sum = 0, cars = 0;
    for (const HeadlessRaceRow& row : result.rows) {
        if (row.carId == kPlayerCarId) continue;
        EXPECT_TRUE(row.raceTime) << DifficultyName(difficulty) << " on track " << track << ": every computer car finishes";
        if (!row.raceTime) continue;
        sum += (row.raceTime->Minutes * 60 + row.raceTime->Seconds) * 100 + row.raceTime->Hundredths;
        ++cars;
    }
    return cars > 0 ? static_cast<double>(sum) / cars : 0.0;
}

TEST(Difficulty, EasyComputerCarsAreClearlySlowerAndHardOnesClearlyFasterThanNormal) {
    // Short tracks; over the whole seasons of all twelve the gap is 7 to 10 per cent.
    for (const int track : {1, 2, 4}) {
        const double normal = FieldTime(track, Difficulty::Normal);
        EXPECT_GT(FieldTime(track, Difficulty::Easy), normal * 1.04) << "track " << track;
        EXPECT_LT(FieldTime(track, Difficulty::Hard), normal * 0.96) << "track " << track;
    }
}

// Positions, speeds and headings of seven computer cars over 1500 frames of the rectangle track,
// folded into one number (FNV-1a over their bits). Without a style the cars drive as created.
uint64_t RaceFingerprint(const std::optional<DrivingStyle>& style) {
    test::TestGame t;
    t.game.random.Seed(42);
    test::BuildRectangleTrack(t.game, t.world, {.cars = 7, .laps = 1});
    for (int i = 0; style && i < t.world.EnemyCount; ++i) t.world.EnemyCars[static_cast<size_t>(i)]->TakeStyle(*style);
    uint64_t hash = 0xcbf29ce484222325ull;
    auto fold = [&](double v) {
        hash ^= std::bit_cast<uint64_t>(v);
        hash *= 0x100000001b3ull;
    };
    for (int frame = 0; frame < 1500; ++frame) {
        test::RunFrame(t.game, t.world);
        for (int i = 0; i < t.world.EnemyCount; ++i) {
            const TEnemyCar& car = *t.world.EnemyCars[static_cast<size_t>(i)];
            for (const double v : {static_cast<double>(car.X), static_cast<double>(car.Y), car.Speed, car.Heading}) fold(v);
        }
    }
    return hash;
}

// Recorded from the game's classic computer driver. When this changes, every saved trace and
// every player's feel of Normal changes with it.
constexpr uint64_t kClassicRace = 0x7e28f06b729506a3ull;

TEST(Difficulty, NormalDrivesExactlyTheClassicRace) {
    EXPECT_EQ(RaceFingerprint(std::nullopt), kClassicRace) << "the computer driver itself drives differently";
    EXPECT_EQ(RaceFingerprint(DrivingStyleFor(Difficulty::Normal)), kClassicRace);
    EXPECT_NE(RaceFingerprint(DrivingStyleFor(Difficulty::Hard)), kClassicRace);
}

}  // namespace
}  // namespace zb
