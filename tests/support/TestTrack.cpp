/*
 * Builds a rectangular race world in code for tests and advances it one frame at a time.
 * BuildRectangleTrack resets the world, then places path points round a 1600 x 1000 rectangle and,
 * if asked, road strips over its edges. It then sets start slots, the player and the enemy cars,
 * and runs PreparePath over the result; the finish line is created last and returned. RunFrame
 * moves every sprite, scrolls the path points and purges dead sprites, in that order.
 */
#include "support/TestTrack.h"

#include <utility>
#include <vector>

#include "actors/SpriteTags.h"
#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "actors/WorldScroll.h"
#include "track/Path.h"

namespace zb::test {

namespace {

// Path points lie 200 apart, and each road strip reaches 80 to either side of the path, making it
// 160 wide.
constexpr double kRight = 1600, kBottom = 1000, kStep = 200, kHalfRoad = 80;

struct PathSpot {
    double x, y;
    int mark;
};

// Goes clockwise from (800, 0) round the rectangle and back along the top edge up to x 600. The
// sides give 5 + 5 + 8 + 5 + 3 = 26 spots, with each corner appearing once.
std::vector<PathSpot> RectanglePath() {
    std::vector<PathSpot> spots;
    for (double x = 800; x <= kRight; x += kStep) spots.push_back({x, 0, 0});
    for (double y = kStep; y <= kBottom; y += kStep) spots.push_back({kRight, y, 0});
    for (double x = kRight - kStep; x >= 0; x -= kStep) spots.push_back({x, kBottom, 0});
    for (double y = kBottom - kStep; y >= 0; y -= kStep) spots.push_back({0, y, 0});
    for (double x = kStep; x < 800; x += kStep) spots.push_back({x, 0, 0});
    return spots;
}

// The comparison is exact, which works because every coordinate is a whole multiple of 200 and so
// is held exactly in a double. A coordinate that matches no spot marks nothing.
void MarkSpot(std::vector<PathSpot>& spots, double x, double y, int mark) {
    for (PathSpot& s : spots)
        if (s.x == x && s.y == y) s.mark = mark;
}

// Width and height are truncated to int, and z is 20 for every strip.
void LayRoad(Game& game, double left, double top, double right, double bottom) {
    Sprite* road = game.OmegaSprite1.Create<Sprite>();
    road->Tag = tag::RoadPart;
    road->X = static_cast<float>(left);
    road->Y = static_cast<float>(top);
    road->Width = static_cast<int>(right - left);
    road->Height = static_cast<int>(bottom - top);
    road->SetZ(20);
}

}  // namespace

TestTrack BuildRectangleTrack(Game& game, RaceWorld& world, const TestTrackOptions& options) {
    // Resetting first makes counters such as MarkedPointCount start from zero.
    world = RaceWorld{};
    world.LapCount = options.laps;
    game.GameState = options.demonstration ? gsMainMenu : gsRace;

    std::vector<PathSpot> spots = RectanglePath();
    MarkSpot(spots, 800, 0, 1);
    MarkSpot(spots, kRight, 600, 2);
    MarkSpot(spots, 800, kBottom, 3);
    MarkSpot(spots, 0, 400, 4);
    // Stored back to front so that PreparePath has to sort them.
    const int count = static_cast<int>(spots.size());
    // Slot 1 receives the last spot, (600, 0), with 250 as its third field. Slot 26 receives (800,
    // 0) with 0, so the third field grows by 10 along the route. Slot 0 is never written.
    for (int i = 0; i < count; ++i) {
        const PathSpot& s = spots[static_cast<size_t>(count - 1 - i)];
        world.PathPoints[static_cast<size_t>(i + 1)] = {s.x, s.y, (count - 1 - i) * 10, s.mark};
        if (s.mark > 0) ++world.MarkedPointCount;
    }
    world.PathCount = count;

    if (options.road) {
        // The top strip, then the bottom, then the left and the right. The strips overlap in 160 x
        // 160 squares at the corners.
        LayRoad(game, -kHalfRoad, -kHalfRoad, kRight + kHalfRoad, kHalfRoad);
        LayRoad(game, -kHalfRoad, kBottom - kHalfRoad, kRight + kHalfRoad, kBottom + kHalfRoad);
        LayRoad(game, -kHalfRoad, -kHalfRoad, kHalfRoad, kBottom + kHalfRoad);
        LayRoad(game, kRight - kHalfRoad, -kHalfRoad, kRight + kHalfRoad, kBottom + kHalfRoad);
    }

    // Slots pair up side by side behind x 800: k = 1 gives (740, -35), k = 2 gives (740, 35), and
    // k = 3 gives (680, -35).
    for (int k = 1; k <= kMaxStartSlots; ++k)
        world.StartSlots[static_cast<size_t>(k)] = {740.0 - 60.0 * ((k - 1) / 2), (k % 2 == 1) ? -35.0 : 35.0, 0.0};

    SpriteEngine& engine = game.OmegaSprite1;
    // Point (800, 500) lies between the strips, which end at y 80 and start again at y 920, so the
    // player sits off the road.
    world.Player = engine.Create<TPlayer>(game, world, 800.0, 500.0, 2, "player", 0.0, options.demonstration);
    world.Player->Visible = false;
    world.EnemyCount = 0;
    // Car i takes start slot i + 1 and is stored at EnemyCars[i].
    for (int i = 0; i < options.cars; ++i) {
        const TStartSlot& slot = world.StartSlots[static_cast<size_t>(i + 1)];
        TEnemyCar* car = engine.Create<TEnemyCar>(game, world, slot.X, slot.Y, game.random.Below(5), "enemy", i, slot.Angle,
                                                  options.demonstration);
        car->Driving = true;
        world.EnemyCars[static_cast<size_t>(i)] = car;
    }
    // This runs after every sprite and path point has been placed.
    PreparePath(world);
    // The detector is 200 x 40, its left edge given: turned upright it spans the road at x 800.
    return {engine.Create<TFinishLine>(game, world, 700.0, 0.0, 90.0)};
}

// Movement comes before the scroll, and dead sprites are purged only after both have run.
void RunFrame(Game& game, RaceWorld& world) {
    game.OmegaSprite1.MoveAll();
    ScrollPathPoints(world);
    game.OmegaSprite1.PurgeDead();
}

}  // namespace zb::test
