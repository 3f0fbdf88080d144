/*
 * Lets several pad inputs share page keys: each input remembers the key it pressed, and a per-key
 * count sends key down for the first holder and key up when the last one lets go.
 */
#include "shell/PadKeys.h"

namespace zb {

namespace {

bool ValidInput(int input) { return input > pad::None && input < pad::Count; }
bool ValidKey(int key) { return key > 0 && key < vk::Count; }

}  // namespace

int PadPageKey(int input) {
    switch (input) {
        case pad::DpadUp: case pad::LeftStickUp: case pad::RightTrigger: return vk::Up;
        case pad::DpadDown: case pad::LeftStickDown: case pad::LeftTrigger: return vk::Down;
        case pad::DpadLeft: case pad::LeftStickLeft: return vk::Left;
        case pad::DpadRight: case pad::LeftStickRight: return vk::Right;
        case pad::A: return vk::Return;
        case pad::B: case pad::Back: return vk::Escape;
        case pad::X: return vk::Space;
        case pad::Start: return vk::KeyP;
        default: return 0;
    }
}

void PadKeys::down(int input, int key, const KeyEvent& keyDown) {
    // A repeated down for an input already holding a key is dropped, so one input never raises a
    // count twice.
    if (!ValidInput(input) || !ValidKey(key) || pressed_[static_cast<size_t>(input)] != 0) return;
    pressed_[static_cast<size_t>(input)] = key;
    // For example, DpadUp then RightTrigger, both mapped to Up: the first takes Up's count from 0
    // to 1 and sends key down, and the second takes it to 2 silently.
    if (holds_[static_cast<size_t>(key)]++ == 0) keyDown(key);
}

void PadKeys::up(int input, const KeyEvent& keyUp) {
    if (!ValidInput(input)) return;
    const int key = pressed_[static_cast<size_t>(input)];
    if (key == 0) return;
    pressed_[static_cast<size_t>(input)] = 0;
    if (--holds_[static_cast<size_t>(key)] == 0) keyUp(key);
}

}  // namespace zb
