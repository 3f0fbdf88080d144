/*
 * Runs a parsed race command. RunRaceCommand wraps Run so that any exception becomes a message on
 * err and exit code 1. Run fills in the default data folder, loads the input recording, opens the
 * trace file and then races. Without snapshots the race runs plainly; with them, RaceWithSnapshots
 * starts an offscreen, silent SDL platform and wraps its canvas in SnapshotCanvas. The race's
 * beforeFrame hook tells that canvas which frame it is drawing, so endScene can save a requested
 * frame before passing it on. Frames never reached and snapshots not written are turned into
 * errors.
 */
#include "RaceRun.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/DataFolder.h"
#include "platform/ForwardingCanvas.h"
#include "platform/sdl/SdlPlatform.h"
#include "race/HeadlessRace.h"

namespace zb {
namespace {

// Draws through the SDL canvas and saves the frames asked for before they are presented.
class SnapshotCanvas : public ForwardingCanvas<SdlCanvas> {
public:
    // Takes its own copy of the requested frames. Entries are erased as they are handled, so
    // whatever is left at the end is the set of frames that were never drawn.
    SnapshotCanvas(SdlCanvas& sdl, std::map<int, std::filesystem::path> shots)
        : ForwardingCanvas(sdl), shots_(std::move(shots)) {}
    void endScene() override {
        // The screenshot is taken before the wrapped endScene presents the frame. The entry is
        // erased even when saving fails, so a failed file is counted only in failed_ and not also
        // as missed.
        if (auto it = shots_.find(frame); it != shots_.end()) {
            if (!target().saveScreenshot(it->second)) failed_.push_back(it->second);
            shots_.erase(it);
        }
        target().endScene();
    }

    // The frames asked for that were never drawn.
    const std::map<int, std::filesystem::path>& Missed() const { return shots_; }
    // The snapshots that could not be written.
    const std::vector<std::filesystem::path>& Failed() const { return failed_; }

    // -1 never matches a requested frame because the parser refuses negative numbers.
    int frame = -1;  // the race frame being drawn; -1 before the race

private:
    std::map<int, std::filesystem::path> shots_;
    std::vector<std::filesystem::path> failed_;
};

InputRecording ReadInput(const std::filesystem::path& file) {
    std::string error;
    auto recording = InputRecording::ReadFile(file, &error);
    // The reader's error text is appended to this message.
    if (!recording) throw std::runtime_error("cannot read the input " + error);
    return std::move(*recording);
}

// Races with the real renderer, offscreen and silent, saving the frames asked for.
HeadlessRaceResult RaceWithSnapshots(RaceCommand& c) {
    HeadlessRaceOptions& o = c.race;
    // The last argument 0 keeps any value already in the environment. These must be set before
    // SdlPlatform is constructed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlPlatform sdl(SdlPlatformOptions{.dataRoot = o.dataRoot, .workDir = {}});
    SnapshotCanvas canvas(sdl.canvas(), c.snapshots);
    // Before each race frame, the hook stores that frame's number in the canvas, which endScene
    // then compares with the requested frames.
    o.beforeFrame = [&canvas](Game&, int frame) { canvas.frame = frame; };
    HeadlessRaceResult result = RunHeadlessRace(o, &canvas, &sdl.pictures());
    // A race error takes precedence over snapshot problems.
    if (!result.error.empty()) return result;
    // Only one snapshot problem is reported: a write failure before a missed frame. Because the
    // map is ordered, the missed frame named is the lowest one.
    if (!canvas.Failed().empty()) result.error = "cannot write the snapshot " + canvas.Failed().front().string();
    else if (!canvas.Missed().empty())
        result.error = "the race ended before frame " + std::to_string(canvas.Missed().begin()->first);
    return result;
}

int Run(RaceCommand& c, std::ostream& out, std::ostream& err) {
    HeadlessRaceOptions& o = c.race;
    if (o.dataRoot.empty()) o.dataRoot = DefaultDataRoot();
    if (!c.inputFile.empty()) o.recording = ReadInput(c.inputFile);

    std::ofstream trace;
    if (!c.traceFile.empty()) {
        trace.open(c.traceFile, std::ios::binary);
        // The trace is opened before the race, so a bad path fails before any racing is done.
        if (!trace) throw std::runtime_error("cannot write " + c.traceFile.string());
        o.trace = &trace;
    }

    const HeadlessRaceResult result = c.snapshots.empty() ? RunHeadlessRace(o) : RaceWithSnapshots(c);
    if (!result.error.empty()) {
        err << "zorbeline-race: " << result.error << "\n";
        return 1;
    }
    // The flush is checked only after a successful race. If it fails, the exception reaches
    // RunRaceCommand, and the results table is not printed.
    if (trace.is_open() && !trace.flush()) throw std::runtime_error("cannot write " + c.traceFile.string());
    PrintRaceTable(out, result);
    return 0;
}

}  // namespace

int RunRaceCommand(RaceCommand& command, std::ostream& out, std::ostream& err) {
    try {
        return Run(command, out, err);
    } catch (const std::exception& e) {
        err << "zorbeline-race: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace zb
