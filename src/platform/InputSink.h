#pragma once
// Where the platform delivers the player's input. The shell implements it: key events set its
// key tables, game pad inputs go through its pad bindings, text goes to the focused edit box,
// the pointer to the GUI.
namespace zb {

class InputSink {
public:
    virtual ~InputSink() = default;
    // Windows virtual-key codes (platform/Keys.h).
    virtual void KeyDown(int vk) = 0;
    virtual void KeyUp(int vk) = 0;
    // Game pad buttons and stick directions (platform/PadInputs.h), from any pad attached.
    virtual void PadDown(int input) = 0;
    virtual void PadUp(int input) = 0;
    // How many game pads are attached, whenever that changes.
    virtual void PadsAttached(int /*count*/) {}
    // One typed character, printable ASCII (32..126) only.
    virtual void TextInput(char c) = 0;
    // Pointer positions in 800x600 surface coordinates; Down/Up are the left button.
    virtual void MouseMove(int x, int y) = 0;
    virtual void MouseDown(int x, int y) = 0;
    virtual void MouseUp(int x, int y) = 0;
    // The window's close button. The shell decides; Window::close() ends the frame loop.
    virtual void CloseRequested() = 0;
    // The window is no longer the one the player types into.
    virtual void FocusLost() {}
};

}  // namespace zb
