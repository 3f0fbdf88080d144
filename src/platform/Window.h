#pragma once
// The game window: screen mode, pointer position, message boxes, closing, web links.
#include <string_view>

namespace zb {

struct Point {
    int x = 0, y = 0;
};

class Window {
public:
    virtual ~Window() = default;
    virtual void setFullScreen(bool on) = 0;
    virtual bool isFullScreen() const = 0;
    // The pointer in 800x600 surface coordinates, whatever the window mode.
    virtual Point mousePosition() const = 0;
    // A real dialog in a windowed run; recorded and printed to stderr when headless.
    virtual void messageBox(std::string_view text) = 0;
    // Asks the frame loop to end after the current frame.
    virtual void close() = 0;
    virtual bool closeRequested() const = 0;
    // Presentation in step with the display's refresh, where the renderer can; returns
    // whether it now is.
    virtual bool setVsync(bool on) = 0;
};

}  // namespace zb
