/*
 * Puts the SDL window, canvas, picture loader, sound and input together and runs the game's frame
 * loop. Each pass of run delivers pending events, asks the frame pacer how many race ticks and
 * whether a frame are due, and then draws a frame, decodes one waiting picture or sleeps until the
 * next frame is due.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL_image.h>

#include "platform/DataFolder.h"

namespace zb {

namespace {

std::filesystem::path OrDefault(const std::filesystem::path& given, std::filesystem::path fallback) {
    return given.empty() ? std::move(fallback) : given;
}

}  // namespace

// Members are built in declaration order, not in this list's order: window_ comes before canvas_
// and pictures_, which take its renderer, and dataRoot_ comes before audio_.
SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : dataRoot_(OrDefault(options.dataRoot, DefaultDataRoot())),
      workDir_(OrDefault(options.workDir, std::filesystem::current_path())),
      canvas_(window_),
      pictures_(window_.renderer(), window_.rendererAlive()),
      audio_(dataRoot_) {
    IMG_Init(IMG_INIT_PNG);
    canvas_.text().useFonts(FontFinder(dataRoot_ / "Data/fonts"),
                            [this](const std::string& message) { window_.messageBox(message); });
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::pumpEvents(InputSink& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        window_.handleEvent(event);
        input_.handle(event, sink);
    }
}

void SdlPlatform::run(InputSink& sink, const FrameCallbacks& callbacks) {
    FramePacer pacer(SteadyClock());
    while (!window_.closeRequested()) {
        pumpEvents(sink);
        // A close seen while pumping ends the loop before another frame is drawn.
        if (window_.closeRequested()) break;
        // A null raceTimerEnabled counts as off.
        pacer.setRaceTimerEnabled(callbacks.raceTimerEnabled && callbacks.raceTimerEnabled());
        pacer.setDisplayRefresh(window_.vsyncHertz());
        const PacerStep step = pacer.poll();
        for (int i = 0; i < step.raceTicks && callbacks.raceTick; ++i) callbacks.raceTick();
        if (step.frameDue) {
            canvas_.setPresenting(step.present);
            if (callbacks.frame) callbacks.frame();
            canvas_.setPresenting(true);
            continue;
        }
        // Pictures not shown yet are decoded while the game waits for its next frame.
        if (pictures_.decodeOnePending()) continue;
        // A negative wait is clamped to zero.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(pacer.timeUntilNextFrame());
        SDL_Delay(static_cast<Uint32>(std::max<int64_t>(wait.count(), 0)));
    }
}

}  // namespace zb
