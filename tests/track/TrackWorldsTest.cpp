// The twelve race tracks as built: scenery in sight all along the road, a run-off of open
// grass where finished computer cars roll to a stop, and computer cars that keep to the road
// the pictures draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "actors/TEnemyCar.h"
#include "race/HeadlessRace.h"
#include "shell/Game.h"
#include "track/Catalogue.h"
#include "track/DrawnRoad.h"
#include "track/Geometry.h"
#include "track/TrackFile.h"
#include "support/RaceOnScreen.h"

namespace zb {
namespace {

// The screen around the player's car, which keeps its place at (396, 321) of the 800x600 screen.
constexpr double kScreenLeft = 396, kScreenRight = 404, kScreenUp = 321, kScreenDown = 279;

std::vector<TTrackItem> BuiltTrack(int number) {
    Catalogue catalogue;
    BuildTrackCatalogue(catalogue);
    std::string file = catalogue.Tracks[static_cast<size_t>(number - 1)].FileName;
    std::replace(file.begin(), file.end(), '\\', '/');
    return ReadTrackFile(std::string(ZB_BIN_DIR "/") + file).items;
}

bool IsScenery(const TTrackItem& item) {
    return item.Kind == trackkind::Obstacle ||
           (item.Kind >= trackkind::FirstTurnedPaint && item.Kind <= trackkind::LastUnturnedPaint);
}

std::vector<TTrackItem> OfKind(const std::vector<TTrackItem>& items, int kind) {
    std::vector<TTrackItem> found;
    std::copy_if(items.begin(), items.end(), std::back_inserter(found), [&](const TTrackItem& i) { return i.Kind == kind; });
    return found;
}

// Points along the path, a few between each pair of path points.
std::vector<TPoint> AlongThePath(const std::vector<TTrackItem>& items) {
    auto path = OfKind(items, trackkind::PathPoint);
    std::sort(path.begin(), path.end(), [](auto& a, auto& b) { return a.Param2 < b.Param2; });
    std::vector<TPoint> points;
    for (size_t i = 0; i < path.size(); ++i) {
        const TTrackItem &a = path[i], &b = path[(i + 1) % path.size()];
        for (const double t : {0.0, 0.25, 0.5, 0.75})
            points.push_back({a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t});
    }
    return points;
}

class EveryBuiltTrack : public testing::TestWithParam<int> {};

TEST_P(EveryBuiltTrack, ThreeSceneryObjectsOrMoreAreOnScreenAllAlongTheRoad) {
    const auto items = BuiltTrack(GetParam());
    ASSERT_FALSE(items.empty());
    for (const TPoint& p : AlongThePath(items)) {
        const auto inSight = std::count_if(items.begin(), items.end(), [&](const TTrackItem& i) {
            return IsScenery(i) && i.X >= p.X - kScreenLeft && i.X <= p.X + kScreenRight && i.Y >= p.Y - kScreenUp &&
                   i.Y <= p.Y + kScreenDown;
        });
        EXPECT_GE(inSight, 3) << "with the player's car at " << p.X << ", " << p.Y;
    }
}

// A finished computer car no longer steers: it rolls on the way it faced at the line for up to
// about 1100 px, within a few degrees of straight ahead. Past the bend that follows the line,
// that fan must be open grass.
TEST_P(EveryBuiltTrack, FinishedCarsRollOnIntoOpenGrassBeyondTheBendAfterTheLine) {
    const auto items = BuiltTrack(GetParam());
    const auto line = OfKind(items, trackkind::StartLinePaint);
    const auto slots = OfKind(items, trackkind::StartSlot);
    ASSERT_EQ(line.size(), 1u);
    ASSERT_FALSE(slots.empty());
    const double heading = slots.front().Param1 * std::numbers::pi / 180;
    const DrawnRoad road(items);
    const auto obstacles = OfKind(items, trackkind::Obstacle);
    for (double turn = -10; turn <= 10; turn += 5)
        for (double ahead = 400; ahead <= 1100; ahead += 50) {
            const double a = heading + turn * std::numbers::pi / 180;
            const TPoint p{line[0].X + ahead * std::cos(a), line[0].Y + ahead * std::sin(a)};
            EXPECT_FALSE(road.Contains(p.X, p.Y)) << ahead << " px ahead, " << turn << " degrees off: road";
            for (const TTrackItem& o : obstacles)
                EXPECT_GT(std::hypot(o.X - p.X, o.Y - p.Y), 70.0)
                    << ahead << " px ahead, " << turn << " degrees off: an obstacle at " << o.X << ", " << o.Y;
        }
}

double DistanceToPath(const RaceWorld& world, TPoint p) {
    double best = 1e18;
    for (int i = 1; i <= world.PathCount; ++i) {
        const TPathPoint& a = world.PathPoints[static_cast<size_t>(i)];
        const TPathPoint& b = world.PathPoints[static_cast<size_t>(i == world.PathCount ? 1 : i + 1)];
        const double dx = b.X - a.X, dy = b.Y - a.Y, length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy));
    }
    return best;
}

// Where the finished computer cars of a real race come to rest: clear of the line the others
// still drive (the path they follow), so nobody runs into a parked car.
TEST_P(EveryBuiltTrack, FinishedComputerCarsComeToRestClearOfTheRacingLine) {
    HeadlessRaceOptions o;
    o.dataRoot = ZB_BIN_DIR;
    o.track = GetParam();
    o.laps = 2;
    o.driver = RaceDriver::Nobody;
    o.framesAfterLastHome = kFramesPerSecond * 15;  // the last car home rolls to a stop too
    struct Rest {
        bool resting = false;
        double clearance = 0;
    };
    std::vector<Rest> rests(kMaxEnemyCars);
    int cars = 0;
    o.afterFrame = [&](Game& game, int) {
        const RaceWorld& world = test::RaceOnScreen(game);
        cars = world.EnemyCount;
        for (int i = 0; i < world.EnemyCount; ++i) {
            const TEnemyCar& car = *world.EnemyCars[static_cast<size_t>(i)];
            Rest& rest = rests[static_cast<size_t>(i)];
            if (rest.resting || car.Lap <= world.LapCount || std::abs(car.Speed) > 0.05) continue;
            rest = {true, DistanceToPath(world, car.Centre())};
        }
    };
    const HeadlessRaceResult r = RunHeadlessRace(o);
    ASSERT_EQ(r.error, "");
    ASSERT_GT(cars, 0);
    for (int i = 0; i < cars; ++i) {
        const Rest& rest = rests[static_cast<size_t>(i)];
        EXPECT_TRUE(rest.resting) << "computer car " << i << " never came to rest after its finish";
        // Half the road's width, half a car's length and a car's width to spare.
        EXPECT_GT(rest.clearance, 150.0) << "computer car " << i << " stopped " << rest.clearance
                                         << " px from the racing line";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryBuiltTrack, testing::Range(1, 13),
                         [](const auto& info) { return "Track" + std::to_string(info.param); });

struct FloorCase {
    int track;
    // Share of moving race frames on the drawn road, for every computer car: a little under
    // what the tracks give (seed 1, two laps; the first laps, in traffic, are the hardest).
    double floor;
};

void PrintTo(const FloorCase& c, std::ostream* os) { *os << "track " << c.track; }

class DrawnRoadFloor : public testing::TestWithParam<FloorCase> {};

TEST_P(DrawnRoadFloor, ComputerCarsKeepToTheDrawnRoad) {
    HeadlessRaceOptions o;
    o.dataRoot = ZB_BIN_DIR;
    o.track = GetParam().track;
    o.laps = 2;
    o.seed = 1;
    const HeadlessRaceResult r = RunHeadlessRace(o);
    ASSERT_EQ(r.error, "");
    for (const HeadlessRaceRow& row : r.rows) {
        if (row.carId == kPlayerCarId) continue;
        ASSERT_TRUE(row.drawnRoadShare) << "computer car " << row.carId << " never moved";
        EXPECT_GE(*row.drawnRoadShare, GetParam().floor) << "computer car " << row.carId;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DrawnRoadFloor,
                         testing::Values(FloorCase{1, 0.97}, FloorCase{2, 0.97}, FloorCase{3, 0.98},
                                         FloorCase{4, 0.97}, FloorCase{5, 0.97}, FloorCase{6, 0.98},
                                         FloorCase{7, 0.98}, FloorCase{8, 0.97}, FloorCase{9, 0.98},
                                         FloorCase{10, 0.97}, FloorCase{11, 0.95}, FloorCase{12, 0.97}),
                         [](const auto& info) { return "Track" + std::to_string(info.param.track); });

}  // namespace
}  // namespace zb
