/*
 * Checks ChooseRenderer as a decision table, and checks that a real SdlWindow in this headless
 * test setup gets the software renderer without loading OpenGL libraries. In the table a requested
 * driver wins, and a headless session or a missing GPU device gives Software. Only when none of
 * these holds is the probe called, and its answer picks Accelerated or Software. Each case also
 * records whether the probe ran.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/sdl/SdlRendererChoice.h"
#include "platform/sdl/SdlWindow.h"

namespace zb {
namespace {

TEST(RendererChoice, OpenGlOnlyWhereAGpuDrawsItAndAskedOnlyWhenItMatters) {
    struct Case {
        RendererFacts facts;
        bool gpuDraws;
        RendererKind expected;
        bool probed;
    };
    const Case cases[] = {
        {{.driverRequested = true, .headless = false, .gpuDevicePresent = true}, true, RendererKind::Requested, false},
        {{.driverRequested = true, .headless = true, .gpuDevicePresent = false}, false, RendererKind::Requested, false},
        {{.driverRequested = false, .headless = true, .gpuDevicePresent = true}, true, RendererKind::Software, false},
        {{.driverRequested = false, .headless = false, .gpuDevicePresent = false}, true, RendererKind::Software, false},
        {{.driverRequested = false, .headless = false, .gpuDevicePresent = true}, true, RendererKind::Accelerated, true},
        {{.driverRequested = false, .headless = false, .gpuDevicePresent = true}, false, RendererKind::Software, true},
    };
    for (const Case& c : cases) {
        bool probed = false;
        const RendererKind kind = ChooseRenderer(c.facts, [&] {
            probed = true;
            return c.gpuDraws;
        });
        // &c - cases is the row's position, 0 to 5, naming the failing case.
        EXPECT_EQ(kind, c.expected) << "case " << (&c - cases);
        EXPECT_EQ(probed, c.probed) << "case " << (&c - cases);
    }
}

// Removes an environment variable for the life of the object.
class ScopedUnset {
public:
    // Keeps a copy of any current value so the destructor can restore it; a variable that was
    // unset stays unset afterwards.
    explicit ScopedUnset(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
        unsetenv(name);
    }
    ~ScopedUnset() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(RendererChoice, AHeadlessWindowDrawsInSoftwareWithoutLoadingOpenGl) {
    // Clears SDL_RENDER_DRIVER for this test, so an outside setting cannot pick the renderer.
    const ScopedUnset noRequest("SDL_RENDER_DRIVER");
    SdlWindow window;
    EXPECT_EQ(window.rendererName(), "software");
    // /proc/self/maps lists the files mapped into this process, so a library name that is not
    // found shows it was never loaded.
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    for (const char* library : {"libLLVM", "_dri.so", "libGLX_mesa", "libEGL_mesa"})
        EXPECT_EQ(text.str().find(library), std::string::npos) << library << " is loaded";
}

}  // namespace
}  // namespace zb
