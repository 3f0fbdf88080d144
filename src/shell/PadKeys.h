#pragma once
// Game pad inputs pressing keys of the key tables: each input holds the key it was given when
// pressed until it is let go, and a key held by several inputs goes up with the last of them.
#include <array>
#include <functional>

#include "platform/Keys.h"
#include "platform/PadInputs.h"

namespace zb {

// The key a pad input stands for on the pages: d-pad and left stick are the arrows, right and
// left trigger Up and Down, A Enter, B and Back Escape, X Space, Start P; 0 for none.
int PadPageKey(int input);

class PadKeys {
public:
    using KeyEvent = std::function<void(int key)>;

    // `input` goes down holding `key` (0: none).
    void down(int input, int key, const KeyEvent& keyDown);
    // `input` lets its key go.
    void up(int input, const KeyEvent& keyUp);

private:
    std::array<int, pad::Count> pressed_{};  // per input: the key it holds, 0 none
    std::array<int, vk::Count> holds_{};     // per key: how many inputs hold it
};

}  // namespace zb
