// zorbeline-race: runs one race of the game with no window and no sound and prints the results.
//
// Options: see kRaceUsage (RaceOptions.cpp) or the README.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlPlatform.h"
#include "RaceOptions.h"
#include "race/HeadlessRace.h"

namespace {

// Draws through the SDL canvas and saves the frames asked for before they are presented.
class SnapshotCanvas : public zb::Canvas {
public:
    SnapshotCanvas(zb::SdlCanvas& sdl, std::map<int, std::filesystem::path> shots) : sdl_(sdl), shots_(std::move(shots)) {}
    void clear() override { sdl_.clear(); }
    void beginScene() override { sdl_.beginScene(); }
    void endScene() override {
        if (auto it = shots_.find(frame); it != shots_.end()) {
            if (!sdl_.saveScreenshot(it->second)) std::cerr << "cannot write " << it->second.string() << "\n";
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

    // The frames asked for that were never drawn.
    const std::map<int, std::filesystem::path>& Missed() const { return shots_; }

    int frame = -1;  // the race frame being drawn; -1 before the race

private:
    zb::SdlCanvas& sdl_;
    std::map<int, std::filesystem::path> shots_;
};

zb::InputRecording ReadInput(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string error;
    auto recording = in ? zb::InputRecording::Read(in, &error) : std::nullopt;
    if (!recording) throw std::runtime_error("cannot read " + file.string() + (error.empty() ? "" : ": " + error));
    return std::move(*recording);
}

int Run(zb::RaceCommand& c) {
    zb::HeadlessRaceOptions& o = c.race;
    if (o.dataRoot.empty()) o.dataRoot = std::filesystem::canonical("/proc/self/exe").parent_path();
    if (!c.inputFile.empty()) o.recording = ReadInput(c.inputFile);

    std::ofstream trace;
    if (!c.traceFile.empty()) {
        trace.open(c.traceFile, std::ios::binary);
        if (!trace) throw std::runtime_error("cannot write " + c.traceFile.string());
        o.trace = &trace;
    }

    zb::HeadlessRaceResult result;
    if (c.snapshots.empty()) {
        result = zb::RunHeadlessRace(o);
    } else {
        // The real renderer, offscreen and silent.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        zb::SdlPlatform sdl(zb::SdlPlatformOptions{.dataRoot = o.dataRoot, .workDir = {}});
        SnapshotCanvas canvas(sdl.canvas(), c.snapshots);
        o.beforeFrame = [&canvas](zb::Game&, int frame) { canvas.frame = frame; };
        result = zb::RunHeadlessRace(o, &canvas, &sdl.pictures());
        if (!canvas.Missed().empty()) {
            std::cerr << "zorbeline-race: the race ended before frame " << canvas.Missed().begin()->first << "\n";
            return 1;
        }
    }
    if (!result.error.empty()) {
        std::cerr << "zorbeline-race: " << result.error << "\n";
        return 1;
    }
    if (trace.is_open() && !trace.flush()) throw std::runtime_error("cannot write " + c.traceFile.string());
    zb::PrintRaceTable(std::cout, result);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    zb::ParsedCommand parsed = zb::ParseRaceCommand(args);
    if (!parsed.error.empty()) {
        std::cerr << "zorbeline-race: " << parsed.error << "\n" << zb::kRaceUsage;
        return 2;
    }
    if (parsed.command.help) {
        std::cout << zb::kRaceUsage;
        return 0;
    }
    try {
        return Run(parsed.command);
    } catch (const std::exception& e) {
        std::cerr << "zorbeline-race: " << e.what() << "\n";
        return 1;
    }
}
