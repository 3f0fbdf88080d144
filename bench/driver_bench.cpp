// Cost of one race frame of 8 computer cars driving a 255-point path over a track of 200
// road sprites, as a share of the 11.1 ms frame budget (90 frames a second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "actors/SpriteTags.h"
#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "actors/WorldScroll.h"
#include "platform/NullPlatform.h"
#include "platform/PictureLoader.h"
#include "shell/Game.h"
#include "track/Path.h"

namespace {

using namespace zb;

// The budget is 1e9 / 90 ≈ 11,111,111 ns per frame, so a frame costing 2 ms reports a share of
// about 0.18.
constexpr double kFrameBudgetNs = 1e9 / 90.0;
constexpr int kCars = 8;
constexpr int kRoadSprites = 200;
constexpr double kRadius = 3000;

// Every load reports failure, so nothing is read from disk; the pictures the cars need are
// registered by size through AddPicture instead.
class NoPictures : public PictureLoader {
public:
    bool Load(ImageList&, const std::filesystem::path&) override { return false; }
};

// Registers a picture by its sizes only, with no pixels behind it; w and h are the whole sheet and
// tw and th are one tile.
void AddPicture(ImageList& list, std::string name, int w, int h, int tw, int th) {
    Picture p;
    p.name = std::move(name);
    p.width = w;
    p.height = h;
    p.tileWidth = tw;
    p.tileHeight = th;
    list.add(std::move(p));
}

struct BenchWorld {
    NullCanvas canvas;
    RecordingAudio audio;
    HeadlessWindow window;
    NoPictures loader;
    RaceWorld world;  // before the game: its sprites point at it
    // Members are built in declaration order, so the canvas, audio, window and loader that this
    // Platform refers to already exist when the game is constructed.
    Game game{Platform{canvas, audio, window, loader, ".", "."}};

    BenchWorld() {
        BuildCarCatalogue(game.catalogue);
        for (int i = 1; i <= 5; ++i) AddPicture(game.GameImageList, "car" + std::to_string(i), 78, 46, 26, 46);
        AddPicture(game.GameImageList, "arrows", 70, 30, 70, 10);
        AddPicture(game.GameImageList, "groundpoint", 4, 4, 4, 4);
        AddPicture(game.GameImageList, "dim", 120, 24, 24, 24);
        game.GameState = gsRace;

        // A circle of path points with road pieces laid along it.
        world.PathCount = kMaxPathPoints;
        // Points are stored from index 1 to kMaxPathPoints. The last one lands at angle 2π, on the
        // same spot as angle 0, which closes the circle. With 255 points, neighbours are about
        // 3000 × 2π / 255 ≈ 74 units apart.
        for (int i = 1; i <= kMaxPathPoints; ++i) {
            const double a = 2 * std::numbers::pi * i / kMaxPathPoints;
            world.PathPoints[static_cast<size_t>(i)] = {kRadius * std::cos(a), kRadius * std::sin(a), i, 0};
        }
        // The road pieces are spaced 2π × 3000 / 200 ≈ 94 units apart. Each piece is 256 wide, so
        // neighbouring pieces overlap. The −128 offset centres each piece on the circle.
        for (int i = 0; i < kRoadSprites; ++i) {
            const double a = 2 * std::numbers::pi * i / kRoadSprites;
            Sprite* road = game.OmegaSprite1.Create<Sprite>();
            road->Tag = tag::RoadPart;
            road->X = static_cast<float>(kRadius * std::cos(a) - 128);
            road->Y = static_cast<float>(kRadius * std::sin(a) - 128);
            road->Width = road->Height = 256;
            road->SetZ(20);
        }
        world.Player = game.OmegaSprite1.Create<TPlayer>(game, world, 0.0, 0.0, 0, "player", 0.0, false);
        for (int i = 0; i < kCars; ++i) {
            // Car i starts at (i + 1) × 5.625°, so car 0 is at 5.625° and car 7 at 45°. Its
            // heading is that angle in degrees plus 90, along the circle. The value i % 5 cycles
            // through 0..4.
            const double a = 2 * std::numbers::pi * (i + 1) / 64.0;
            TEnemyCar* car = game.OmegaSprite1.Create<TEnemyCar>(game, world, kRadius * std::cos(a), kRadius * std::sin(a),
                                                                 i % 5, "enemy", i, a * 180 / std::numbers::pi + 90,
                                                                 false);
            car->Driving = true;
            world.EnemyCars[static_cast<size_t>(i)] = car;
        }
        PreparePath(world);
    }

    // Moves, scrolls and purges without drawing, so only the game logic is timed.
    void Frame() {
        game.OmegaSprite1.MoveAll();
        ScrollPathPoints(world);
        // Sprites killed during this frame's moves are freed here, before the next frame runs.
        game.OmegaSprite1.PurgeDead();
    }
};

void DriverFrame(benchmark::State& state) {
    auto world = std::make_unique<BenchWorld>();
    for (int i = 0; i < 300; ++i) world->Frame();  // cars up to speed and spread out
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) world->Frame();
    // The time is taken around the whole timed loop and then divided per iteration below; the
    // warm-up frames fall outside it.
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["budget_share"] = elapsed.count() / static_cast<double>(state.iterations()) / kFrameBudgetNs;
}
BENCHMARK(DriverFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
