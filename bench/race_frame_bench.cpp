// One race frame (logic and drawing of every sprite with SDL's software renderer, offscreen)
// on each track, mid-race with the computer driving the player's car. The counter
// "budget" is the frame's share of the 11.1 ms a frame may take at 90 frames a second, by the
// wall clock; "budget_cpu" the same by this process's processor time (the two differ when
// other programs share the machine).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>

#include "platform/sdl/SdlPlatform.h"
#include "race/Autopilot.h"
#include "race/InputRecording.h"
#include "race/RaceScreen.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"
#include "shell/GameRunner.h"
#include "shell/Screens.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 90.0;
constexpr int kWarmUpFrames = 400;  // past the lights, the field spread out a little

zb::SdlPlatform& Sdl() {
    static zb::SdlPlatform* sdl = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const auto bin = std::filesystem::canonical("/proc/self/exe").parent_path();
        return new zb::SdlPlatform(zb::SdlPlatformOptions{.dataRoot = bin, .workDir = std::filesystem::temp_directory_path()});
    }();
    return *sdl;
}

void RaceFrame(benchmark::State& state) {
    zb::SdlPlatform& sdl = Sdl();
    zb::Game game(sdl.platform());
    zb::RegisterScreens(game);
    zb::FormCreate(game);
    game.random.Seed(3);
    game.MusicOn = game.SoundOn = false;
    zb::FormShow(game);
    game.catalogue.TrackIndex = static_cast<int>(state.range(0)) - 1;
    game.screens.GoTo(zb::gsRace);
    if (game.GameState != zb::gsRace) {
        state.SkipWithError("the race did not start");
        return;
    }
    zb::GameRunner runner(game);
    zb::Autopilot pilot;
    auto frame = [&] {
        zb::ApplyHeldKeys(game, pilot.Keys(game));
        runner.Frame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const auto began = std::chrono::steady_clock::now();
    const std::clock_t cpuBegan = std::clock();
    for (auto _ : state) {
        if (game.GameState != zb::gsRace) {
            state.SkipWithError("the race ended during the benchmark");
            break;
        }
        frame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.counters["sprites"] = game.OmegaSprite1.SpriteCount();
    const double cpuSeconds = static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["budget"] = seconds / frames / kFrameBudgetSeconds;
    state.counters["budget_cpu"] = cpuSeconds / frames / kFrameBudgetSeconds;
    game.screens.Close();
}

BENCHMARK(RaceFrame)->DenseRange(1, 12)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
