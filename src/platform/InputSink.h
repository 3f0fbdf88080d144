#pragma once
// Where the platform delivers the player's input. The shell implements it: key events set its
// key tables, text goes to the focused edit box, the pointer to the GUI.
namespace zb {

class InputSink {
public:
    virtual ~InputSink() = default;
    // Windows virtual-key codes (platform/Keys.h). Game-controller buttons arrive here too.
    virtual void KeyDown(int vk) = 0;
    virtual void KeyUp(int vk) = 0;
    // One typed character, printable ASCII (32..126) only.
    virtual void TextInput(char c) = 0;
    // Pointer positions in 800x600 surface coordinates; Down/Up are the left button.
    virtual void MouseMove(int x, int y) = 0;
    virtual void MouseDown(int x, int y) = 0;
    virtual void MouseUp(int x, int y) = 0;
    // The window's close button. The shell decides; Window::close() ends the frame loop.
    virtual void CloseRequested() = 0;
};

}  // namespace zb
