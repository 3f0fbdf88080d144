// The game's launch and a whole session, each in a fresh process started the way the game is
// started (no renderer forced unless SDL_RENDER_DRIVER is set by the caller), so every library
// the game loads counts:
//   first_frame_s  time from starting the process to its first presented frame (the least of
//                  several launches; the goal is 0.2 s);
//   first_frame_cpu_s  the processor time the process spent until then (the least of those
//                  launches), which holds on a machine shared with other work;
//   peak_mib       the session's peak resident memory (VmHWM): the first frame, menus with
//                  the demonstration race, then three races on tracks 1-3, drawn in full
//                  (the goal is 80 MB, 76.3 MiB).
// Run it where the game would run: under a display (xvfb-run -a) or headless (offscreen).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/sdl/SdlPlatform.h"
#include "race/HeadlessRace.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"
#include "shell/GameRunner.h"
#include "shell/Screens.h"

namespace {

constexpr int kLaunches = 5;
constexpr int kMenuFrames = 300;
constexpr int kRaces = 3;

double ClockSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double MonotonicSeconds() { return ClockSeconds(CLOCK_MONOTONIC); }

long PeakKibibytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

std::filesystem::path ProgramFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

// The child's side: what main() does up to the first frame; with `session`, a whole session.
int RunGame(bool session) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = ProgramFolder();
    zb::SdlPlatform sdl(zb::SdlPlatformOptions{.dataRoot = folder, .workDir = std::filesystem::temp_directory_path()});
    zb::Game game(sdl.platform());
    zb::RegisterScreens(game);
    zb::GameRunner runner(game);
    zb::FormCreate(game);
    zb::FormShow(game);
    runner.PlayFrame();
    const double firstFrame = MonotonicSeconds();
    const double firstFrameCpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    if (session) {
        for (int i = 0; i < kMenuFrames; ++i) runner.PlayFrame();
        for (int track = 1; track <= kRaces; ++track) {
            zb::HeadlessRaceOptions race;
            race.dataRoot = folder;
            race.track = track;
            const auto result = zb::RunHeadlessRace(race, &sdl.canvas(), &sdl.pictures());
            if (!result.error.empty()) std::cerr << "track " << track << ": " << result.error << "\n";
        }
    }
    std::printf("%.6f %.6f %ld %s\n", firstFrame, firstFrameCpu, PeakKibibytes(), sdl.window().rendererName().c_str());
    zb::FormDestroy(game);
    return 0;
}

struct ChildReport {
    double firstFrameSeconds = -1;
    double firstFrameCpuSeconds = -1;
    long peakKibibytes = 0;
    std::string renderer;
};

ChildReport Launch(const char* mode) {
    int out[2];
    if (pipe(out) != 0) return {};
    const double started = MonotonicSeconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/proc/self/exe", "launch_bench", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ChildReport report;
    double frameAt = 0;
    char renderer[64] = "";
    if (std::sscanf(text.c_str(), "%lf %lf %ld %63s", &frameAt, &report.firstFrameCpuSeconds, &report.peakKibibytes,
                    renderer) >= 3) {
        report.firstFrameSeconds = frameAt - started;
        report.renderer = renderer;
    }
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "first-frame") return RunGame(false);
    if (argc > 1 && std::string(argv[1]) == "session") return RunGame(true);

    double best = 1e9, bestCpu = 1e9;
    std::string renderer;
    for (int i = 0; i < kLaunches; ++i) {
        const ChildReport r = Launch("first-frame");
        if (r.firstFrameSeconds < 0) {
            std::cerr << "the game did not reach its first frame\n";
            return 1;
        }
        best = std::min(best, r.firstFrameSeconds);
        bestCpu = std::min(bestCpu, r.firstFrameCpuSeconds);
        renderer = r.renderer;
    }
    const ChildReport session = Launch("session");
    if (session.firstFrameSeconds < 0) {
        std::cerr << "the session did not finish\n";
        return 1;
    }
    std::printf("renderer=%s first_frame_s=%.3f (goal 0.2) first_frame_cpu_s=%.3f peak_mib=%.1f peak_mb=%.1f (goal 80 MB)\n",
                renderer.c_str(), best, bestCpu, session.peakKibibytes / 1024.0, session.peakKibibytes * 1.024 / 1000.0);
    return 0;
}
