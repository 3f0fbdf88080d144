/*
 * Translates SDL events for the game's InputSink: keys through a table of virtual-key codes, typed
 * characters, left-button pointer events clamped to the surface, window focus loss and quit.
 * Controllers are opened when attached and closed when removed. Their buttons, and stick and
 * trigger directions past a threshold, become pad inputs. held_ tracks each press per controller
 * and holds_ counts controllers per input, so the sink sees one PadDown when the first controller
 * presses an input and one PadUp when the last lets go, even when a controller is unplugged while
 * holding it.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/Canvas.h"
#include "platform/Keys.h"

namespace zb {

namespace {

const std::unordered_map<SDL_Keycode, int>& KeyTable() {
    // Built once on first use. Letters, digits and function keys are filled in by offset from the
    // first code of each range, which counts on both the SDL codes and the virtual-key codes
    // running consecutively.
    static const std::unordered_map<SDL_Keycode, int> table = [] {
        std::unordered_map<SDL_Keycode, int> t = {
            {SDLK_UP, vk::Up},         {SDLK_DOWN, vk::Down},       {SDLK_LEFT, vk::Left},
            {SDLK_RIGHT, vk::Right},   {SDLK_RETURN, vk::Return},   {SDLK_KP_ENTER, vk::Return},
            {SDLK_ESCAPE, vk::Escape}, {SDLK_SPACE, vk::Space},     {SDLK_BACKSPACE, vk::Back},
            {SDLK_TAB, vk::Tab},       {SDLK_LCTRL, vk::Control},   {SDLK_RCTRL, vk::Control},
            {SDLK_LSHIFT, vk::Shift},  {SDLK_RSHIFT, vk::Shift},    {SDLK_LALT, vk::Menu},
            {SDLK_RALT, vk::Menu},     {SDLK_INSERT, vk::Insert},   {SDLK_DELETE, vk::Delete},
            {SDLK_HOME, vk::Home},     {SDLK_END, vk::End},         {SDLK_PAGEUP, vk::Prior},
            {SDLK_PAGEDOWN, vk::Next}, {SDLK_PAUSE, vk::Pause},
        };
        for (int i = 0; i < 26; ++i) t[SDLK_a + i] = vk::KeyA + i;
        for (int i = 0; i < 10; ++i) t[SDLK_0 + i] = vk::Key0 + i;
        for (int i = 0; i < 12; ++i) t[SDLK_F1 + i] = vk::F1 + i;
        // Keypad codes are listed one by one because SDL does not number them in order from 0 to
        // 9.
        const SDL_Keycode keypad[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                        SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        for (int i = 0; i < 10; ++i) t[keypad[i]] = vk::Numpad0 + i;
        return t;
    }();
    return table;
}

const std::unordered_map<int, int>& ButtonTable() {
    static const std::unordered_map<int, int> table = {
        {SDL_CONTROLLER_BUTTON_A, pad::A},
        {SDL_CONTROLLER_BUTTON_B, pad::B},
        {SDL_CONTROLLER_BUTTON_X, pad::X},
        {SDL_CONTROLLER_BUTTON_Y, pad::Y},
        {SDL_CONTROLLER_BUTTON_BACK, pad::Back},
        {SDL_CONTROLLER_BUTTON_GUIDE, pad::Guide},
        {SDL_CONTROLLER_BUTTON_START, pad::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, pad::LeftStickPress},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, pad::RightStickPress},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, pad::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad::DpadRight},
    };
    return table;
}

// An axis direction counts as a button: pressed past the first mark, released below the second,
// so a stick resting near the mark does not chatter.
constexpr int kAxisPress = 16000;
// A stick pushed to 17000 presses, stays pressed while it drifts back to 13000, and releases only
// once it falls below 12000.
constexpr int kAxisRelease = 12000;

struct AxisInputs {
    int negative = pad::None;  // for values below zero
    int positive = pad::None;
};

AxisInputs InputsOfAxis(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return {pad::LeftStickLeft, pad::LeftStickRight};
        case SDL_CONTROLLER_AXIS_LEFTY: return {pad::LeftStickUp, pad::LeftStickDown};
        case SDL_CONTROLLER_AXIS_RIGHTX: return {pad::RightStickLeft, pad::RightStickRight};
        case SDL_CONTROLLER_AXIS_RIGHTY: return {pad::RightStickUp, pad::RightStickDown};
        // Triggers only report values from zero up, so they have no negative input.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return {pad::None, pad::LeftTrigger};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return {pad::None, pad::RightTrigger};
        default: return {};
    }
}

// Pointer positions outside the surface are pinned to its nearest edge pixel.
int ClampX(int x) { return std::clamp(x, 0, kScreenWidth - 1); }
int ClampY(int y) { return std::clamp(y, 0, kScreenHeight - 1); }

}  // namespace

int VirtualKeyFor(SDL_Keycode key) {
    const auto& table = KeyTable();
    const auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

SdlInput::SdlInput() {
    // Without the controller subsystem, keys and the pointer still work and no controllers are
    // opened.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    // Attached controllers also arrive as device-added events; opening is idempotent.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::openController(int deviceIndex) {
    // Joysticks without a controller mapping are ignored. An instance that is already open is not
    // opened again, so the constructor and a later device-added event for the same device open it
    // only once.
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (controllers_.count(id)) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) controllers_[id] = controller;
}

void SdlInput::closeController(SDL_JoystickID id, InputSink& sink) {
    const auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    // Whatever the controller held is released.
    for (auto held = held_.begin(); held != held_.end();) {
        const Source source = *held;
        ++held;
        if (source.first == id) hold(source, false, sink);
    }
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
}

void SdlInput::hold(Source source, bool down, InputSink& sink) {
    const bool holding = held_.count(source) != 0;
    // A repeated press or release from the same source changes nothing.
    if (down == holding) return;
    const int input = source.second;
    if (down) {
        held_.insert(source);
        // Two controllers pressing A give one PadDown. After the first lets go, holds_ is 1 and
        // nothing is sent; the second release sends PadUp.
        if (holds_[static_cast<size_t>(input)]++ == 0) sink.PadDown(input);
    } else {
        held_.erase(source);
        if (--holds_[static_cast<size_t>(input)] == 0) sink.PadUp(input);
    }
}

void SdlInput::controllerButton(SDL_JoystickID id, int button, bool down, InputSink& sink) {
    const auto& table = ButtonTable();
    if (const auto it = table.find(button); it != table.end()) hold({id, it->second}, down, sink);
}

void SdlInput::controllerAxis(SDL_JoystickID id, int axis, int value, InputSink& sink) {
    const AxisInputs inputs = InputsOfAxis(axis);
    auto direction = [&](int input, int amount) {
        if (input == pad::None) return;
        if (amount > kAxisPress) hold({id, input}, true, sink);
        else if (amount < kAxisRelease) hold({id, input}, false, sink);
    };
    // The negative direction gets the value negated. A left stick at -20000 gives 20000 for
    // LeftStickLeft, which presses it, and -20000 for LeftStickRight, which releases it if held.
    direction(inputs.negative, -value);
    direction(inputs.positive, value);
}

void SdlInput::handle(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Keys the table does not know map to 0 and are dropped.
            if (const int key = VirtualKeyFor(event.key.keysym.sym)) {
                if (event.type == SDL_KEYDOWN) sink.KeyDown(key);
                else sink.KeyUp(key);
            }
            break;
        case SDL_TEXTINPUT:
            // Only printable ASCII bytes pass; the bytes of multi-byte UTF-8 characters fall
            // outside 32 to 126 and are dropped.
            for (const char* c = event.text.text; *c; ++c)
                if (*c >= 32 && *c <= 126) sink.TextInput(*c);
            break;
        // The renderer has already mapped pointer events to the 800x600 surface.
        case SDL_MOUSEMOTION: sink.MouseMove(ClampX(event.motion.x), ClampY(event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) sink.MouseDown(ClampX(event.button.x), ClampY(event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) sink.MouseUp(ClampX(event.button.x), ClampY(event.button.y));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event, which is a device index; for removal it is an instance id, matching
            // what each method takes.
            openController(event.cdevice.which);
            sink.PadsAttached(controllerCount());
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which, sink);
            sink.PadsAttached(controllerCount());
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controllerButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, sink);
            break;
        case SDL_CONTROLLERAXISMOTION: controllerAxis(event.caxis.which, event.caxis.axis, event.caxis.value, sink); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) sink.FocusLost();
            break;
        case SDL_QUIT: sink.CloseRequested(); break;
        default: break;
    }
}

}  // namespace zb
