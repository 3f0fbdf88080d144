// One frame of the sprite engine on SDL's software renderer, headless: 300 alpha-blended 64x64
// sprites moved and drawn at 800x600, and presented. All of them turning (the worst case), or
// 20 of them (a race: cars and needles turn, road and scenery do not).
// Reported as a fraction of the 11.1 ms a frame may take at 90 frames a second, in wall time
// and in the process's CPU time (the CPU figure holds on a machine shared with other work),
// after one whole turn of every sprite untimed: the figures are those of a running game, whose
// turned copies are made once, not of its first frames.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "platform/Sprite.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlPictureTexture.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using namespace zb;

constexpr double kFrameBudgetSeconds = 1.0 / 90.0;
constexpr float kTurnPerFrame = 1.5f;
constexpr int kWarmUpFrames = static_cast<int>(360.0f / kTurnPerFrame);

class SpinningSprite : public Sprite {
public:
    SpinningSprite(SpriteEngine& engine, const Picture* picture, int i, bool turning)
        : Sprite(engine), turning_(turning) {
        SetImage(picture);
        X = static_cast<float>((i * 53) % (kScreenWidth - 64));
        Y = static_cast<float>((i * 97) % (kScreenHeight - 64));
        Angle = turning ? static_cast<float>(i * 7 + 1) : 0.0f;
        Alpha = static_cast<uint8_t>(96 + i % 160);
        SetZ(i % 5);
    }
    void Move() override {
        if (turning_) Angle += kTurnPerFrame;
    }

private:
    bool turning_;
};

// A 64x64 sheet: a filled disc with soft edges, so blending has work to do.
Picture MakeBall(SdlWindow& window) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = y - 32, d2 = dx * dx + dy * dy;
            const uint32_t a = d2 < 900 ? 255 : (d2 < 1024 ? 128 : 0);
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | (uint32_t(x * 4) << 16) | (uint32_t(y * 4) << 8) | 0x80;
        }
    Picture p{.name = "ball", .index = 0, .width = 64, .height = 64, .tileWidth = 64, .tileHeight = 64, .texture = nullptr};
    p.texture = MakePictureTexture(window.renderer(), s, window.rendererAlive());
    SDL_FreeSurface(s);
    return p;
}

void BM_SpriteFrame(benchmark::State& state) {
    const int turning = static_cast<int>(state.range(0));
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 0);
    SdlWindow window;
    SdlCanvas canvas(window);
    const Picture ball = MakeBall(window);
    SpriteEngine engine;
    for (int i = 0; i < 300; ++i) engine.Create<SpinningSprite>(&ball, i, i < turning);
    const auto frame = [&] {
        canvas.clear();
        canvas.beginScene();
        engine.MoveAll();
        engine.DrawAll(canvas);
        canvas.endScene();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();

    double seconds = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    const double perFrame = seconds / frames;
    const double cpuPerFrame = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / frames;
    state.counters["budget_fraction"] = perFrame / kFrameBudgetSeconds;
    state.counters["cpu_budget_fraction"] = cpuPerFrame / kFrameBudgetSeconds;
    state.counters["fps"] = 1.0 / perFrame;
    state.SetLabel(window.rendererName());
}
BENCHMARK(BM_SpriteFrame)->ArgName("turning")->Arg(300)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
