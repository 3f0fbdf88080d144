#pragma once
// Turns SDL events into the game's input: keys as Windows virtual-key codes, typed printable
// ASCII, the pointer in surface coordinates, and game controllers (hot-plugged) as keys:
// d-pad and left stick = arrows, right trigger = Up (accelerate), left trigger = Down (brake),
// A = Enter, B = Escape, X = Space (handbrake), Start = P (pause), Back = Escape.
#include <SDL.h>

#include <array>
#include <map>
#include <utility>

#include "platform/InputSink.h"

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
    using Source = std::pair<SDL_JoystickID, int>;  // a controller and one of its buttons or axis directions

    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id, InputSink& sink);
    void controllerButton(SDL_JoystickID id, int button, bool down, InputSink& sink);
    void controllerAxis(SDL_JoystickID id, int axis, int value, InputSink& sink);
    void hold(Source source, int vk, bool down, InputSink& sink);

    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<Source, int> held_;    // source -> the key it holds down
    std::array<int, 256> holds_{};  // per key: how many controller sources hold it
};

}  // namespace zb
