#pragma once
// The game window and its renderer: an 800x600 logical surface, letterboxed 4:3 in any
// window size, windowed or full screen on the desktop's resolution.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace zb {

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The size the display really shows a window at, or nothing when only SDL can tell. Under X11
// without a window manager SDL takes a full-screen request as done while the window keeps its
// size, so the game would lay out for a screen nobody shows.
using RealWindowSize = std::function<std::optional<WindowSize>(SDL_Window*)>;
std::optional<WindowSize> AskTheDisplayServer(SDL_Window* window);

class SdlWindow : public Window {
public:
    // Opens the window; throws std::runtime_error when no window or renderer can be made.
    explicit SdlWindow(RealWindowSize realSize = AskTheDisplayServer);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Full screen on the desktop's resolution. A request the display does not carry out leaves
    // the game in its window, laid out for the size really shown.
    void setFullScreen(bool on) override;
    // Window events: after a size change the layout follows the size really shown.
    void handleEvent(const SDL_Event& event);
    bool isFullScreen() const override;
    Point mousePosition() const override;
    void messageBox(std::string_view text) override;
    void close() override { closed_ = true; }
    bool closeRequested() const override { return closed_; }
    // Off where there is no display (offscreen or dummy video driver).
    bool setVsync(bool on) override;
    // The display's refresh rate while vsync is on (60 when the display does not tell); else 0.
    int vsyncHertz() const { return vsyncHertz_; }

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Textures made on the renderer hold this weakly (see PictureTexture).
    std::weak_ptr<void> rendererAlive() const { return rendererAlive_; }
    // The renderer's name ("software", "opengl", ...).
    std::string rendererName() const;
    // No real display (offscreen or dummy video driver): message boxes are only recorded.
    bool headless() const { return headless_; }
    const std::vector<std::string>& messages() const { return messages_; }

private:
    // Makes SDL's idea of the window size, and so the renderer's layout, the real one.
    void matchRealSize();

    RealWindowSize realSize_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<void> rendererAlive_;
    bool headless_ = false;
    bool closed_ = false;
    int vsyncHertz_ = 0;
    std::vector<std::string> messages_;
};

// Latin-1 (the game's 8-bit strings) to UTF-8 (what SDL expects).
std::string Latin1ToUtf8(std::string_view text);

}  // namespace zb
