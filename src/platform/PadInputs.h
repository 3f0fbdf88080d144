#pragma once
// Game pad buttons and stick and trigger directions, as the platform reports them. A direction
// counts as a button: pressed past a mark, released below a lower one.
namespace zb::pad {

enum Input : int {
    None = 0,
    A, B, X, Y, Back, Guide, Start,
    LeftStickPress, RightStickPress, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftStickLeft, LeftStickRight, LeftStickUp, LeftStickDown,
    RightStickLeft, RightStickRight, RightStickUp, RightStickDown,
    LeftTrigger, RightTrigger,
    Count
};

}  // namespace zb::pad
