/*
 * Opens the game window and its renderer, and keeps SDL's idea of the window size in line with the
 * size the display really shows. The constructor picks a renderer kind, sizes the window as a
 * whole-number zoom of the logical surface, and falls back to the software renderer when an
 * accelerated one cannot be made. A full-screen switch polls the injected RealWindowSize function
 * until it agrees with SDL or a wait runs out; size-change events go through the same
 * matchRealSize step. The destructor resets rendererAlive_ before destroying the renderer, so
 * textures holding it weakly see it gone first.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>
#include <iostream>
#include <stdexcept>

#include "platform/Canvas.h"
#include "platform/SurfaceMapping.h"
#include "platform/sdl/SdlRendererChoice.h"

namespace zb {

namespace {

constexpr const char* kTitle = "Zorbeline";
// How long a window manager may take to carry out a full-screen request.
constexpr Uint32 kScreenModeWaitMs = 600;
// Pause between looks at the real size; with the 600 ms wait that makes about 30 looks at most.
constexpr Uint32 kScreenModePollMs = 20;

// The message gets SDL's own reason appended; callers throw the result.
std::runtime_error SdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

SDL_Window* CreateWindow() {
    float dpi = 96.0f;
    // A failed DPI query leaves the usual 96.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 96.0f;
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The window is a whole multiple of the logical size: a zoom of 2 makes it twice kScreenWidth
    // by twice kScreenHeight.
    const int zoom = WindowZoomFor(dpi, usable.w, usable.h);
    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * zoom,
                                          kScreenHeight * zoom, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw SdlFailure("Cannot open the game window");
    return window;
}

// The renderer's flags. Vsync, when the player asks for it, joins here.
Uint32 RendererFlags(RendererKind kind) {
    switch (kind) {
        case RendererKind::Accelerated: return SDL_RENDERER_ACCELERATED;
        case RendererKind::Software: return SDL_RENDERER_SOFTWARE;
        // No flag at all, so SDL chooses the driver itself.
        case RendererKind::Requested: break;
    }
    return 0;
}

WindowSize SdlSize(SDL_Window* window) {
    WindowSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

}  // namespace

// Nothing when the window is not on X11 or the query fails, so callers go by SDL's own size. XSync
// first flushes and waits for pending requests, so the attributes include changes just asked for.
std::optional<WindowSize> AskTheDisplayServer(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XSync(info.info.x11.display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
    return WindowSize{attributes.width, attributes.height};
}

SdlWindow::SdlWindow(RealWindowSize realSize) : realSize_(std::move(realSize)) {
    const RendererKind kind = ChooseRenderer(ObserveRendererFacts(), OpenGlDrawsInHardware);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlFailure("Cannot start the video system");
    const char* driver = SDL_GetCurrentVideoDriver();
    // Headless decides later whether message boxes are shown and vsync is followed.
    headless_ = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    const char* requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // A software render driver requested through SDL's hint counts as software too, whatever kind
    // was chosen.
    const bool software = kind == RendererKind::Software || (requested && std::strcmp(requested, "software") == 0);
    // The software renderer draws fastest into a plain memory framebuffer.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = CreateWindow();
    renderer_ = SDL_CreateRenderer(window_, -1, RendererFlags(kind));
    // Only an accelerated request gets a second try, as software with the plain framebuffer.
    if (!renderer_ && kind == RendererKind::Accelerated) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, RendererFlags(RendererKind::Software));
    }
    // A throwing constructor runs no destructor, so the window and video system are released here.
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw SdlFailure("Cannot draw in the game window");
    }
    // Only the pointer's lifetime matters; the stored 0 is never read.
    rendererAlive_ = std::make_shared<int>(0);
    // From here SDL scales and letterboxes the 800x600 surface into whatever size the window has.
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
}

SdlWindow::~SdlWindow() {
    rendererAlive_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::setFullScreen(bool on) {
    if (on == isFullScreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        std::cerr << "Cannot change the screen mode: " << SDL_GetError() << "\n";
    const Uint32 start = SDL_GetTicks();
    // Events are pumped each pass so SDL's size can catch up; an unknown real size or a match ends
    // the wait at once, otherwise it stops after kScreenModeWaitMs.
    while (true) {
        SDL_PumpEvents();
        const auto real = realSize_ ? realSize_(window_) : std::nullopt;
        if (!real || *real == SdlSize(window_)) return;
        if (SDL_GetTicks() - start >= kScreenModeWaitMs) break;
        SDL_Delay(kScreenModePollMs);
    }
    if (on) std::cerr << "The display did not switch to full screen; the game stays in its window\n";
    matchRealSize();
}

void SdlWindow::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        event.window.windowID == SDL_GetWindowID(window_))
        matchRealSize();
}

void SdlWindow::matchRealSize() {
    const auto real = realSize_ ? realSize_(window_) : std::nullopt;
    if (!real || *real == SdlSize(window_)) return;
    // Full screen that the display does not show is given up; the window then takes the size
    // it really has, and the renderer lays the 800x600 surface out in it again.
    if (isFullScreen()) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, real->width, real->height);
}

// vsyncHertz_ is cleared first, so every false return leaves it 0; headless turns vsync off and
// reports false.
bool SdlWindow::setVsync(bool on) {
    constexpr int kUsualRefresh = 60;
    vsyncHertz_ = 0;
    const bool follow = on && !headless_;
    if (SDL_RenderSetVSync(renderer_, follow ? 1 : 0) != 0 || !follow) return false;
    SDL_DisplayMode mode{};
    const bool known = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    vsyncHertz_ = known ? mode.refresh_rate : kUsualRefresh;
    return true;
}

bool SdlWindow::isFullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

Point SdlWindow::mousePosition() const {
    int x = 0, y = 0, w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetMouseState(&x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    // Window size and renderer output size are both passed because on high-DPI displays points and
    // pixels differ.
    return WindowToSurface(x, y, w, h, dw, dh);
}

void SdlWindow::messageBox(std::string_view text) {
    // Recorded before anything else, so headless runs keep every message too.
    messages_.emplace_back(text);
    std::cerr << "[message] " << text << "\n";
    if (!headless_)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, kTitle, Latin1ToUtf8(text).c_str(), window_);
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    // An empty name when SDL cannot describe the renderer.
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Bytes from 0x80 up take two bytes: 0xE9 becomes 0xC0|3 = 0xC3 followed by 0x80|0x29
            // = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace zb
