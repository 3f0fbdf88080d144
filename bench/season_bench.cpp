// A season: one computer-driven race on each of the twelve tracks, headless, as fast as the
// machine allows. The counter "x_real_time" is simulated race time over wall time,
// "x_real_time_cpu" over this process's processor time.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "race/HeadlessRace.h"

namespace {

void Season(benchmark::State& state) {
    zb::HeadlessRaceOptions options;
    options.dataRoot = std::filesystem::canonical("/proc/self/exe").parent_path();
    double simulated = 0, wall = 0;
    int unfinished = 0;
    const std::clock_t cpuBegan = std::clock();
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
    const double cpu = static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
    state.counters["x_real_time_cpu"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["race_seconds"] = simulated;
    state.counters["unfinished"] = unfinished;
}

BENCHMARK(Season)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
