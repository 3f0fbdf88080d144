// One race-world frame of pure game logic, as a share of the 11.1 ms budget (90 frames a
// second). BM_RaceWorldFrame: the player, seven computer cars lapping a ring road, its lap
// lines and dashboard, and a field of obstacles at constant density whose size grows with
// the obstacle count, with the fitted growth. BM_TrackFrame: each of the twelve real tracks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "actors/TBackground.h"
#include "actors/TCheckLine.h"
#include "actors/TEnemyCar.h"
#include "actors/TFinishLine.h"
#include "actors/TPanel.h"
#include "actors/TPlayer.h"
#include "actors/TRadarArrow.h"
#include "actors/TRoadPart.h"
#include "actors/TRoadRock.h"
#include "actors/TSpeedArrow.h"
#include "actors/WorldScroll.h"
#include "platform/Keys.h"
#include "platform/NullPlatform.h"
#include "platform/PictureLoader.h"
#include "race/RaceSetUp.h"
#include "shell/Game.h"
#include "track/Catalogue.h"
#include "track/Path.h"

namespace zb {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 90.0;
constexpr int kCell = 256;
constexpr int kRing = 8;             // the road is a ring of 8 x 8 cells
constexpr double kObstacleSpacing = 160.0;
constexpr double kRoadClearance = 150.0;

class NoPictures : public PictureLoader {
public:
    bool Load(ImageList&, const std::filesystem::path&) override { return false; }
};

struct Size {
    const char* name;
    int w, h, tiles;
};

constexpr Size kRacePictures[] = {
    {"car1", 26, 46, 3},        {"car2", 26, 46, 3},        {"car3", 26, 46, 3},     {"car4", 26, 46, 3},
    {"car5", 26, 46, 3},        {"roadstr", 256, 256, 1},   {"roadstrvert", 256, 256, 1},
    {"roadroters", 256, 256, 4}, {"grass", 256, 256, 1},    {"checkline", 176, 176, 1}, {"fline", 200, 40, 1},
    {"tree1", 72, 72, 1},       {"tree2", 64, 64, 1},       {"tree3", 80, 80, 1},    {"tree4", 56, 56, 1},
    {"house", 112, 96, 1},      {"elka1", 64, 64, 1},       {"elka2", 56, 56, 1},    {"rock1", 44, 36, 5},
    {"ark", 96, 48, 3},         {"horwall", 128, 24, 1},    {"vertwall", 24, 128, 1}, {"dim", 24, 24, 5},
    {"arrows", 70, 10, 3},      {"groundpoint", 4, 4, 1},   {"speeder", 259, 173, 2}, {"radar", 259, 173, 1},
    {"panel", 240, 110, 1},     {"speedarrow", 12, 80, 1},  {"radararrow", 32, 32, 1},
    {"startline", 160, 24, 1},  {"inplace", 160, 256, 1},   {"threeflowers", 48, 48, 4},
    {"monoflower", 24, 24, 9},  {"rom", 40, 40, 5},         {"romhor", 64, 24, 5},   {"romver", 24, 64, 5},
};

// A headless game holding the race pictures' sizes (no pixels are needed to move a world).
struct HeadlessGame {
    HeadlessGame() {
        for (const Size& s : kRacePictures)
            game.GameImageList.add(Picture{.name = s.name, .width = s.w * s.tiles, .height = s.h,
                                           .tileWidth = s.w, .tileHeight = s.h, .texture = {}});
        BuildCarCatalogue(game.catalogue);
        game.GameState = gsRace;
    }

    // The race frame's logic: move, scroll the path, draw, free the dead.
    void Frame() {
        game.OmegaSprite1.MoveAll();
        ScrollPathPoints(world);
        game.OmegaSprite1.DrawAll(canvas);
        game.OmegaSprite1.PurgeDead();
    }

    NullCanvas canvas;
    RecordingAudio audio;
    HeadlessWindow window;
    NoPictures loader;
    RaceWorld world;  // before the game: its sprites point at it
    Game game{Platform{canvas, audio, window, loader, ZB_BIN_DIR, {}}};
};

void ReportShare(benchmark::State& state, Game& game) {
    state.counters["sprites"] = game.OmegaSprite1.SpriteCount();
    // Inverted rate: CPU seconds per frame divided by the budget.
    state.counters["budget_share"] = benchmark::Counter(
        kFrameBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Ring cells in driving order (clockwise on screen), starting up the left side.
std::vector<std::pair<int, int>> RingCells() {
    std::vector<std::pair<int, int>> cells;
    for (int y = 4; y >= 0; --y) cells.emplace_back(0, y);
    for (int x = 1; x < kRing; ++x) cells.emplace_back(x, 0);
    for (int y = 1; y < kRing; ++y) cells.emplace_back(kRing - 1, y);
    for (int x = kRing - 2; x >= 0; --x) cells.emplace_back(x, kRing - 1);
    for (int y = kRing - 2; y > 4; --y) cells.emplace_back(0, y);
    return cells;
}

int RoadKind(int x, int y) {
    const int last = kRing - 1;
    if (x == 0 && y == 0) return 14;
    if (x == last && y == 0) return 13;
    if (x == last && y == last) return 12;
    if (x == 0 && y == last) return 11;
    return (y == 0 || y == last) ? 1 : 2;
}

struct RaceFrame : HeadlessGame {
    explicit RaceFrame(int obstacles) { Build(obstacles); }

    // The player's start cell (0, 5) is centred under the player's car at (396, 321).
    double CellX(int x) const { return originX + x * kCell + kCell / 2.0; }
    double CellY(int y) const { return originY + y * kCell + kCell / 2.0; }

    void Build(int obstacles) {
        SpriteEngine& engine = game.OmegaSprite1;
        engine.Create<TPanel>(game, world, 541.0, 427.0, 0);
        engine.Create<TPanel>(game, world, 541.0, 427.0, 1);
        engine.Create<TPanel>(game, world, 560.0, -3.0, 2);
        engine.Create<TBackground>(game, world);

        const auto ring = RingCells();
        int order = 0;
        for (const auto& [x, y] : ring) {
            engine.Create<TRoadPart>(game, world, static_cast<float>(originX + x * kCell),
                                     static_cast<float>(originY + y * kCell), RoadKind(x, y));
            ++order;
            world.PathPoints[static_cast<size_t>(order)] = {CellX(x), CellY(y), order, order % 7 == 0 ? 2 + order / 7 : 0};
        }
        world.PathCount = order;
        world.MarkedPointCount = 4;
        world.LapCount = 1000;

        const std::pair<int, int> checkCells[] = {{4, 0}, {7, 4}, {4, 7}, {0, 6}};
        for (int i = 0; i < 4; ++i)
            engine.Create<TCheckLine>(game, world, CellX(checkCells[i].first), CellY(checkCells[i].second), 0.0, i);
        world.CheckLineCount = 4;
        engine.Create<TFinishLine>(game, world, CellX(0) - 100.0, CellY(4) + 100.0, 0.0);

        AddObstacles(obstacles);

        world.Player = engine.Create<TPlayer>(game, world, 396.0, 321.0, 0, "player", -90.0, false);
        engine.Create<TSpeedArrow>(game, world, 726.0, 472.0, world.Player->MaxSpeed, world.Player->MaxReverseSpeed);
        engine.Create<TRadarArrow>(game, world, 602.0, 557.0);
        world.EnemyCount = 0;
        for (int i = 0; i < 7; ++i) {
            const double x = CellX(0) + (i % 2 == 0 ? -35.0 : 35.0);
            const double y = CellY(4) + 60.0 - 80.0 * (i / 2);
            auto* car = engine.Create<TEnemyCar>(game, world, x, y, i % 5, "enemy", i, -90.0, false);
            car->Driving = true;
            world.EnemyCars[static_cast<size_t>(i)] = car;
        }
        PreparePath(world);
    }

    bool NearRoad(double x, double y) const {
        const double left = CellX(0), right = CellX(kRing - 1), top = CellY(0), bottom = CellY(kRing - 1);
        const bool insideOuter = x > left - kRoadClearance && x < right + kRoadClearance &&
                                 y > top - kRoadClearance && y < bottom + kRoadClearance;
        const bool insideInner = x > left + kRoadClearance && x < right - kRoadClearance &&
                                 y > top + kRoadClearance && y < bottom - kRoadClearance;
        return insideOuter && !insideInner;
    }

    // A square field centred on the ring, one obstacle per grid point off the road.
    void AddObstacles(int count) {
        const double centreX = (CellX(0) + CellX(kRing - 1)) / 2.0;
        const double centreY = (CellY(0) + CellY(kRing - 1)) / 2.0;
        int placed = 0;
        for (int side = 1; placed < count; side += 2) {
            // Walk the outline of the next square ring of grid points.
            const int half = side / 2;
            for (int gy = -half; gy <= half && placed < count; ++gy) {
                for (int gx = -half; gx <= half && placed < count; ++gx) {
                    if (std::abs(gx) != half && std::abs(gy) != half) continue;
                    const double x = centreX + gx * kObstacleSpacing;
                    const double y = centreY + gy * kObstacleSpacing;
                    if (NearRoad(x, y)) continue;
                    game.OmegaSprite1.Create<TRoadRock>(game, world, static_cast<float>(x), static_cast<float>(y),
                                                        1 + placed % 11);
                    ++placed;
                }
            }
        }
    }

    const double originX = 396.0 - kCell / 2.0;
    const double originY = 321.0 - (5 * kCell + kCell / 2.0);
};

void BM_RaceWorldFrame(benchmark::State& state) {
    const int obstacles = static_cast<int>(state.range(0));
    auto frame = std::make_unique<RaceFrame>(obstacles);
    for (int warmUp = 0; warmUp < 90; ++warmUp) frame->Frame();
    for (auto _ : state) frame->Frame();
    state.SetComplexityN(obstacles);
    ReportShare(state, frame->game);
}
BENCHMARK(BM_RaceWorldFrame)->Arg(100)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

// A real track with its own opponents, the race under way and the player at the wheel.
void BM_TrackFrame(benchmark::State& state) {
    auto headless = std::make_unique<HeadlessGame>();
    Game& game = headless->game;
    RaceWorld& world = headless->world;
    BuildTrackCatalogue(game.catalogue);
    game.CarsUnlocked = 5;
    game.catalogue.TrackIndex = static_cast<int>(state.range(0));
    if (!SetUpRace(game, world)) {
        state.SkipWithError("track cannot be raced");
        return;
    }
    for (int i = 0; i < world.EnemyCount; ++i) world.EnemyCars[static_cast<size_t>(i)]->Driving = true;
    world.Player->ControlsEnabled = true;
    game.KeyDown[vk::Up] = true;
    for (int warmUp = 0; warmUp < 90; ++warmUp) headless->Frame();
    for (auto _ : state) headless->Frame();
    state.SetLabel(game.catalogue.Tracks[static_cast<size_t>(state.range(0))].Name);
    ReportShare(state, game);
}
BENCHMARK(BM_TrackFrame)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
