/*
 * Tests SdlPlatform's run loop and its default paths. The loop calls the frame callback on each
 * pass, and calls raceTick while raceTimerEnabled returns true. ClosingSink closes the window when
 * a close is requested, and the loop must end before another frame. With no options, the data root
 * is the executable's folder and the work directory is the current one.
 */
#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include "platform/RecordingSink.h"
#include "support/TempDir.h"

namespace zb {
namespace {

// Closes the window when the close button is pressed, as the shell does.
struct ClosingSink : testing::RecordingSink {
    explicit ClosingSink(Window& w) : window(w) {}
    // Calls the base first so that "close" is still recorded before the window closes.
    void CloseRequested() override {
        RecordingSink::CloseRequested();
        window.close();
    }
    Window& window;
};

TEST(SdlPlatform, RunsFramesAndRaceTicksUntilTheWindowIsClosed) {
    test::TempDir data, work;
    SdlPlatform sdl({.dataRoot = data.path(), .workDir = work.path()});
    const Platform services = sdl.platform();
    EXPECT_EQ(services.dataRoot, data.path());
    EXPECT_EQ(services.workDir, work.path());
    EXPECT_EQ(&services.window, &sdl.window());

    ClosingSink sink(sdl.window());
    int frames = 0, ticks = 0;
    bool timerOn = false;
    // Frame 5 turns the race timer on, and frame 20 queues a quit, which reaches the sink as a
    // close request.
    sdl.run(sink, {.frame =
                       [&] {
                           ++frames;
                           sdl.canvas().clear();
                           sdl.canvas().endScene();
                           if (frames == 5) timerOn = true;
                           if (frames == 20) {
                               SDL_Event quit{};
                               quit.type = SDL_QUIT;
                               SDL_PushEvent(&quit);
                           }
                       },
                   .raceTick = [&] { ++ticks; },
                   .raceTimerEnabled = [&] { return timerOn; }});
    EXPECT_EQ(frames, 20) << "the close button ends the loop before the next frame";
    EXPECT_EQ(sink.events.back(), "close");
    // 15 frames at 90 a second with the timer on: about 160 ms of 10 ms ticks.
    EXPECT_GT(ticks, 5);
}

// Both sides are made canonical so that symlinked or relative forms of the same folder compare
// equal.
TEST(SdlPlatform, DataRootDefaultsToTheExecutablesFolder) {
    SdlPlatform sdl;
    EXPECT_EQ(std::filesystem::canonical(sdl.dataRoot()), std::filesystem::canonical(ZB_BIN_DIR));
    EXPECT_EQ(sdl.workDir(), std::filesystem::current_path());
}

}  // namespace
}  // namespace zb
