// The twelve race tracks as built: scenery in sight all along the road, a run-off of open
// grass where finished computer cars roll to a stop, and computer cars that keep to the road
// the pictures draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "race/HeadlessRace.h"
#include "track/Catalogue.h"
#include "track/DrawnRoad.h"
#include "track/Geometry.h"
#include "track/TrackFile.h"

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

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryBuiltTrack, testing::Range(1, 13),
                         [](const auto& info) { return "Track" + std::to_string(info.param); });

struct FloorCase {
    int track;
    // Share of moving race frames on the drawn road, for every computer car: a little under
    // what the tracks give today (seed 1, two laps); the aim is 97 %.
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
                         testing::Values(FloorCase{1, 0.92}, FloorCase{2, 0.93}, FloorCase{3, 0.91},
                                         FloorCase{4, 0.91}, FloorCase{5, 0.92}, FloorCase{6, 0.93},
                                         FloorCase{7, 0.84}, FloorCase{8, 0.88}, FloorCase{9, 0.91},
                                         FloorCase{10, 0.87}, FloorCase{11, 0.87}, FloorCase{12, 0.88}),
                         [](const auto& info) { return "Track" + std::to_string(info.param.track); });

}  // namespace
}  // namespace zb
