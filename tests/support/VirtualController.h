#pragma once
// A virtual game controller (SDL's virtual joystick), attached for a test and detached after.
#include <SDL.h>

#include <optional>

#include "platform/sdl/SdlInput.h"

namespace zb::test {

class VirtualController {
public:
    VirtualController() {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = SDL_JoystickOpen(device_);
        input_.emplace();  // after the controller, which it opens
    }
    ~VirtualController() {
        input_.reset();
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(device_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool attached() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value)); }
    // Triggers read 0..32767 on the controller; the joystick beneath spans the whole range.
    void trigger(SDL_GameControllerAxis a, int value) { axis(a, value * 2 - 32768); }
    // Hands what the controller did since the last call to the game, as the program's loop does.
    void deliver(InputSink& sink) {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_->handle(e, sink);
    }

private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    std::optional<SdlInput> input_;
};

}  // namespace zb::test
