// A season: one computer-driven race on each of the twelve tracks, headless, as fast as the
// machine allows. The counter "x_real_time" is simulated race time over wall time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "race/HeadlessRace.h"

namespace {

void Season(benchmark::State& state) {
    zb::HeadlessRaceOptions options;
    options.dataRoot = std::filesystem::canonical("/proc/self/exe").parent_path();
    double simulated = 0, wall = 0;
    int unfinished = 0;
    for (auto _ : state) {
        for (int track = 1; track <= 12; ++track) {
            options.track = track;
            const zb::HeadlessRaceResult r = zb::RunHeadlessRace(options);
            if (!r.error.empty()) {
                state.SkipWithError(r.error.c_str());
                return;
            }
            simulated += r.SimulatedSeconds();
            wall += r.wallSeconds;
            if (!r.playerFinished) ++unfinished;
        }
    }
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
    state.counters["race_seconds"] = simulated;
    state.counters["unfinished"] = unfinished;
}

BENCHMARK(Season)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
