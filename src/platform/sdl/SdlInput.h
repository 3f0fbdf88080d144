#pragma once
// Turns SDL events into the game's input: keys as Windows virtual-key codes, typed printable
// ASCII, the pointer in surface coordinates, game controllers (hot-plugged) as pad inputs
// (buttons, and stick and trigger directions as buttons), and the loss of the window's focus.
#include <SDL.h>

#include <array>
#include <map>
#include <set>
#include <utility>

#include "platform/InputSink.h"
#include "platform/PadInputs.h"

namespace zb {

// The virtual-key code of a key, 0 for keys the game does not know.
int VirtualKeyFor(SDL_Keycode key);

class SdlInput {
public:
    SdlInput();  // opens the controllers already attached
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handle(const SDL_Event& event, InputSink& sink);
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    using Source = std::pair<SDL_JoystickID, int>;  // a controller and one of its pad::Input

    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id, InputSink& sink);
    void controllerButton(SDL_JoystickID id, int button, bool down, InputSink& sink);
    void controllerAxis(SDL_JoystickID id, int axis, int value, InputSink& sink);
    void hold(Source source, bool down, InputSink& sink);

    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::set<Source> held_;
    std::array<int, pad::Count> holds_{};  // per pad input: how many controllers hold it
};

}  // namespace zb
