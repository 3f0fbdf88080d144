#pragma once
// The game window and its renderer: an 800x600 logical surface, letterboxed 4:3 in any
// window size, windowed or full screen on the desktop's resolution.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace zb {

class SdlWindow : public Window {
public:
    // Opens the window; throws std::runtime_error when no window or renderer can be made.
    SdlWindow();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void setFullScreen(bool on) override;
    bool isFullScreen() const override;
    Point mousePosition() const override;
    void messageBox(std::string_view text) override;
    void close() override { closed_ = true; }
    bool closeRequested() const override { return closed_; }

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
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<void> rendererAlive_;
    bool headless_ = false;
    bool closed_ = false;
    std::vector<std::string> messages_;
};

// Latin-1 (the game's 8-bit strings) to UTF-8 (what SDL expects).
std::string Latin1ToUtf8(std::string_view text);

}  // namespace zb
