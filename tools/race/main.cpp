// zorbeline-race: runs one race of the game with no window and no sound and prints the results.
//
//   zorbeline-race [--track N | --track-file FILE] [--car N] [--laps N] [--opponents N]
//                  [--seed N] [--driver nobody|computer] [--input FILE] [--max-frames N]
//                  [--trace FILE.csv] [--snapshot N FILE.png]... [--data DIR]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlPlatform.h"
#include "race/HeadlessRace.h"

namespace {

constexpr const char* kUsage =
    "usage: zorbeline-race [--track N | --track-file FILE] [--car N] [--laps N] [--opponents N]\n"
    "                      [--seed N] [--driver nobody|computer] [--input FILE] [--max-frames N]\n"
    "                      [--trace FILE.csv] [--snapshot N FILE.png]... [--data DIR]\n"
    "Runs one race headless. The player's car is driven by the computer (default), by nobody,\n"
    "or by a recorded input file (--input). Track 1..12 and car 1..5 are catalogue numbers.\n";

// Draws through the SDL canvas and saves the frames asked for before they are presented.
class SnapshotCanvas : public zb::Canvas {
public:
    SnapshotCanvas(zb::SdlCanvas& sdl, std::map<int, std::string> shots) : sdl_(sdl), shots_(std::move(shots)) {}
    void clear() override { sdl_.clear(); }
    void beginScene() override { sdl_.beginScene(); }
    void endScene() override {
        if (auto it = shots_.find(frame); it != shots_.end()) {
            if (!sdl_.saveScreenshot(it->second)) std::cerr << "cannot write " << it->second << "\n";
            shots_.erase(it);
        }
        sdl_.endScene();
    }
    void drawTile(const zb::Picture& p, int tile, float x, float y, float w, float h,
                  const zb::DrawParams& params) override {
        sdl_.drawTile(p, tile, x, y, w, h, params);
    }
    void drawText(const zb::FontSpec& f, int x, int y, std::string_view t) override { sdl_.drawText(f, x, y, t); }
    int textWidth(const zb::FontSpec& f, std::string_view t) override { return sdl_.textWidth(f, t); }
    void fillRect(int x, int y, int w, int h, zb::Colour c) override { sdl_.fillRect(x, y, w, h, c); }

    int frame = -1;  // the race frame being drawn; -1 before the race

private:
    zb::SdlCanvas& sdl_;
    std::map<int, std::string> shots_;
};

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < -1'000'000'000 || v > 1'000'000'000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zb::HeadlessRaceOptions o;
    o.dataRoot = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::string tracePath;
    std::map<int, std::string> shots;
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto fail = [](const std::string& why) {
        std::cerr << "zorbeline-race: " << why << "\n" << kUsage;
        return 2;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i].c_str();
            return true;
        };
        const char* v = nullptr;
        int n = 0;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if ((a == "--track" || a == "--car" || a == "--laps" || a == "--opponents" || a == "--seed" ||
                    a == "--max-frames") &&
                   value(v)) {
            if (!ParseInt(v, n)) return fail(a + " needs a number");
            if (a == "--track") o.track = n;
            if (a == "--car") o.car = n;
            if (a == "--laps") o.laps = n;
            if (a == "--opponents") o.opponents = n;
            if (a == "--seed") o.seed = static_cast<uint64_t>(n);
            if (a == "--max-frames") o.maxFrames = n;
        } else if (a == "--track-file" && value(v)) {
            o.trackFile = v;
        } else if (a == "--driver" && value(v)) {
            const std::string d = v;
            if (d != "nobody" && d != "computer") return fail("--driver is nobody or computer");
            o.driver = d == "nobody" ? zb::RaceDriver::Nobody : zb::RaceDriver::Computer;
        } else if (a == "--input" && value(v)) {
            std::ifstream in(v);
            std::string error;
            auto rec = in ? zb::InputRecording::Read(in, &error) : std::nullopt;
            if (!rec) return fail(std::string("cannot read ") + v + (error.empty() ? "" : ": " + error));
            o.recording = std::move(*rec);
            o.driver = zb::RaceDriver::Recording;
        } else if (a == "--trace" && value(v)) {
            tracePath = v;
        } else if (a == "--snapshot" && i + 2 < args.size()) {
            if (!ParseInt(args[i + 1].c_str(), n) || n < 0) return fail("--snapshot needs a frame number");
            shots[n] = args[i + 2];
            i += 2;
        } else if (a == "--data" && value(v)) {
            o.dataRoot = v;
        } else {
            return fail("unknown or incomplete option " + a);
        }
    }

    std::ofstream trace;
    if (!tracePath.empty()) {
        trace.open(tracePath);
        if (!trace) return fail("cannot write " + tracePath);
        o.trace = &trace;
    }

    zb::HeadlessRaceResult result;
    if (shots.empty()) {
        result = zb::RunHeadlessRace(o);
    } else {
        // The real renderer, offscreen and silent.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        zb::SdlPlatform sdl(zb::SdlPlatformOptions{.dataRoot = o.dataRoot, .workDir = {}});
        SnapshotCanvas canvas(sdl.canvas(), shots);
        o.beforeFrame = [&canvas](zb::Game&, int frame) { canvas.frame = frame; };
        result = zb::RunHeadlessRace(o, &canvas, &sdl.pictures());
    }
    if (!result.error.empty()) {
        std::cerr << "zorbeline-race: " << result.error << "\n";
        return 1;
    }
    zb::PrintRaceTable(std::cout, result);
    return 0;
}
