// The window lays the 800x600 surface out in the size the display really shows, after every
// size change, and stays usable in its window when a full-screen request is not carried out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace zb {
namespace {

struct Layout {
    WindowSize window, output;
    SDL_Rect viewport{};
    float scale = 0;
};

Layout LayoutOf(const SdlWindow& w) {
    Layout l;
    SDL_PumpEvents();
    SDL_GetWindowSize(w.sdlWindow(), &l.window.width, &l.window.height);
    SDL_GetRendererOutputSize(w.renderer(), &l.output.width, &l.output.height);
    SDL_RenderGetViewport(w.renderer(), &l.viewport);
    float sy = 0;
    SDL_RenderGetScale(w.renderer(), &l.scale, &sy);
    return l;
}

// Fully on the output: the whole surface is shown, scaled to fit its height or width.
void ExpectSurfaceFits(const Layout& l) {
    EXPECT_EQ(l.window, l.output);
    const float width = (l.viewport.x * 2 + l.viewport.w) * l.scale, height = (l.viewport.y * 2 + l.viewport.h) * l.scale;
    EXPECT_LE(width, l.output.width + 1.0f);
    EXPECT_LE(height, l.output.height + 1.0f);
    EXPECT_TRUE(std::abs(width - l.output.width) <= 1.0f || std::abs(height - l.output.height) <= 1.0f)
        << "the surface fills the output in one direction";
}

TEST(SdlWindowSize, ResizingLaysTheSurfaceOutInTheNewSize) {
    SdlWindow window;
    for (const auto& [w, h] : {std::pair{1200, 900}, {1000, 600}, {640, 700}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(window.sdlWindow(), w, h);
        SDL_Event event;
        while (SDL_PollEvent(&event)) window.handleEvent(event);
        const Layout l = LayoutOf(window);
        EXPECT_EQ(l.output, (WindowSize{w, h}));
        ExpectSurfaceFits(l);
    }
}

TEST(SdlWindowSize, FullScreenThatTheDisplayCarriesOutFillsTheDesktop) {
    SdlWindow window;
    window.setFullScreen(true);
    EXPECT_TRUE(window.isFullScreen());
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    const Layout l = LayoutOf(window);
    EXPECT_EQ(l.output, (WindowSize{desktop.w, desktop.h}));
    ExpectSurfaceFits(l);
}

// A display without a window manager: the window keeps the size it was opened at, whatever
// SDL was asked for.
TEST(SdlWindowSize, RefusedFullScreenLeavesTheGameInItsWindowLaidOutForWhatIsShown) {
    WindowSize shown;
    SdlWindow window([&shown](SDL_Window*) { return std::optional<WindowSize>(shown); });
    const WindowSize opened = shown = LayoutOf(window).window;

    window.setFullScreen(true);
    EXPECT_FALSE(window.isFullScreen());
    Layout l = LayoutOf(window);
    EXPECT_EQ(l.window, opened);
    ExpectSurfaceFits(l);

    // A later size change that the display does not follow either is undone the same way.
    SDL_SetWindowSize(window.sdlWindow(), opened.width * 2, opened.height * 2);
    SDL_Event event;
    while (SDL_PollEvent(&event)) window.handleEvent(event);
    l = LayoutOf(window);
    EXPECT_EQ(l.window, opened);
    ExpectSurfaceFits(l);
}

}  // namespace
}  // namespace zb
