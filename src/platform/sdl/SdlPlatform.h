#pragma once
// Everything the game needs from SDL in one object: window, canvas, sound, picture loader,
// input and the frame loop.
//
//     SdlPlatform sdl;                       // opens the window (throws if it cannot)
//     Game game(sdl.platform());
//     sdl.run(input, {.frame = ..., .raceTick = ..., .raceTimerEnabled = ...});
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/FramePacer.h"
#include "platform/InputSink.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPictureLoader.h"
#include "platform/sdl/SdlWindow.h"

namespace zb {

struct FrameCallbacks {
    std::function<void()> frame;             // one game frame; it draws and presents
    std::function<void()> raceTick;          // one 10 ms tick of the race timer
    std::function<bool()> raceTimerEnabled;  // asked before every step; null: the timer never runs
};

struct SdlPlatformOptions {
    std::filesystem::path dataRoot;  // empty: found from the executable (DefaultDataRoot)
    std::filesystem::path workDir;   // empty: the current directory
};

class SdlPlatform {
public:
    explicit SdlPlatform(const SdlPlatformOptions& options = {});
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The services as the game takes them; they live as long as this object.
    Platform platform() { return Platform{canvas_, audio_, window_, pictures_, dataRoot_, workDir_}; }

    SdlWindow& window() { return window_; }
    SdlCanvas& canvas() { return canvas_; }
    SdlAudio& audio() { return audio_; }
    SdlPictureLoader& pictures() { return pictures_; }
    SdlInput& input() { return input_; }
    const std::filesystem::path& dataRoot() const { return dataRoot_; }
    const std::filesystem::path& workDir() const { return workDir_; }

    // Runs the frame loop until the game closes the window (Window::close).
    void run(InputSink& sink, const FrameCallbacks& callbacks);
    // Delivers every pending event once.
    void pumpEvents(InputSink& sink);

private:
    std::filesystem::path dataRoot_, workDir_;
    SdlWindow window_;
    SdlCanvas canvas_;
    SdlPictureLoader pictures_;
    SdlAudio audio_;
    SdlInput input_;
};

}  // namespace zb
