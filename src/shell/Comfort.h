#pragma once
// What the player has chosen around the game ("Preferences.ini"), and the game pad's state
// that the race reads through the pad bindings.
#include <array>

#include "platform/PadInputs.h"
#include "shell/Preferences.h"

namespace zb {

// The game pad's counterpart of the key tables: the inputs held, and those let go since
// their marker was last taken. Every pad input lands here, whatever page is shown.
struct PadTable {
    std::array<bool, pad::Count> Down{};
    std::array<bool, pad::Count> Released{};
    int Connected = 0;  // pads attached

    void ClearReleased() { Released.fill(false); }
};

struct Comfort {
    Preferences preferences;
    PadTable pad;
};

}  // namespace zb
