/*
 * Tests how SdlInput turns SDL events into calls on a RecordingSink, checked as the strings the
 * sink records. Keyboard, text, mouse, window and quit events are built by small helpers and
 * passed straight to handle. The controller tests instead drive a VirtualController and pump SDL's
 * own queue, so that device-added and device-removed events reach the same handle path. The loops
 * depend on take handing back only what was recorded since the previous take. Key mapping is also
 * checked directly through VirtualKeyFor, where 0 means a key the game ignores.
 */
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/Keys.h"
#include "platform/PadInputs.h"
#include "platform/RecordingSink.h"
#include "support/VirtualController.h"

namespace zb {
namespace {

using Events = std::vector<std::string>;
using testing::RecordingSink;

// The table pairs SDL keys with the codes the game expects. Most letters and digits are compared
// against their uppercase ASCII codes. Both Enter keys, both Controls and both Shifts each
// collapse to one code.
TEST(KeyMapping, MapsTheGameKeysToVirtualKeyCodes) {
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_a, 'A'},          {SDLK_p, vk::KeyP},        {SDLK_z, 'Z'},         {SDLK_0, '0'},
        {SDLK_9, '9'},          {SDLK_UP, vk::Up},          {SDLK_DOWN, vk::Down}, {SDLK_LEFT, vk::Left},
        {SDLK_RIGHT, vk::Right}, {SDLK_RETURN, vk::Return}, {SDLK_KP_ENTER, vk::Return},
        {SDLK_ESCAPE, vk::Escape}, {SDLK_SPACE, vk::Space}, {SDLK_BACKSPACE, vk::Back},
        {SDLK_LCTRL, vk::Control}, {SDLK_RCTRL, vk::Control}, {SDLK_LSHIFT, vk::Shift}, {SDLK_RSHIFT, vk::Shift},
        {SDLK_LALT, vk::Menu},  {SDLK_F1, vk::F1},          {SDLK_F12, vk::F12},   {SDLK_PAGEUP, vk::Prior},
        {SDLK_PAGEDOWN, vk::Next}, {SDLK_KP_0, vk::Numpad0}, {SDLK_KP_9, vk::Numpad9},
    };
    // Streaming the key name labels a failing case with the key instead of a bare number.
    for (const auto& [key, expected] : cases) EXPECT_EQ(VirtualKeyFor(key), expected) << SDL_GetKeyName(key);
}

// An unmapped key yields 0, and a key-down for such a key must reach the sink as nothing at all,
// not as a key with code 0.
TEST(KeyMapping, KeysTheGameDoesNotKnowAreDropped) {
    for (SDL_Keycode key : {SDLK_F13, SDLK_MENU, SDLK_VOLUMEUP, SDLK_LGUI, SDLK_UNKNOWN})
        EXPECT_EQ(VirtualKeyFor(key), 0) << SDL_GetKeyName(key);

    SdlInput input;
    RecordingSink sink;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_VOLUMEUP;
    input.handle(e, sink);
    EXPECT_TRUE(sink.events.empty());
}

// Only the type and keysym are set; zero-initialising the rest of the union keeps every unread
// field defined.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// strncpy copies at most one byte less than the buffer, and since the event was zeroed, the last
// byte stays a terminator even for an overlong string.
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// Motion and button events keep their coordinates in different union members, so the type decides
// which one is filled; button presses default to the left button.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

// One batch covers every event kind, and the recorded order must follow the input order.
TEST(SdlInput, DeliversKeysTextPointerAndClose) {
    SdlInput input;
    RecordingSink sink;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (const SDL_Event& e : {KeyEvent(SDL_KEYDOWN, SDLK_UP), KeyEvent(SDL_KEYUP, SDLK_UP), Text("Ab 1~"),
                               Mouse(SDL_MOUSEMOTION, 400, 300), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
                               Mouse(SDL_MOUSEBUTTONUP, 10, 21), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT),
                               Mouse(SDL_MOUSEMOTION, -5, 900), quit})
        input.handle(e, sink);
    // Up is recorded as 38, and "Ab 1~" arrives as one text event per character, space included.
    // The right-button press produces nothing. Motion at (-5, 900) is clamped to (0, 599), the
    // nearest point on the 800x600 surface.
    EXPECT_EQ(sink.take(), (Events{"down 38", "up 38", "text A", "text b", "text  ", "text 1", "text ~", "move 400,300",
                                   "press 10,20", "release 10,21", "move 0,599", "close"}));
}

// Each character outside printable ASCII is dropped rather than replaced, so only two of the bytes
// produce text events.
TEST(SdlInput, TypedTextKeepsPrintableAsciiOnly) {
    SdlInput input;
    RecordingSink sink;
    input.handle(Text("\xc3\xa9t\xc3\xa9\t\x7f!"), sink);  // "été", a tab, DEL, "!"
    EXPECT_EQ(sink.take(), (Events{"text t", "text !"}));
}

using test::VirtualController;

// SDL_JoystickUpdate runs first so that changes made to the virtual device become queued events.
// The loop then drains the whole queue, device additions and removals included, through handle.
void Pump(SdlInput& input, RecordingSink& sink) {
    SDL_Event e;
    SDL_JoystickUpdate();
    while (SDL_PollEvent(&e)) input.handle(e, sink);
}

// Builds the string the sink records for a pad input, for example "pad down 5" for input 5.
std::string PadEvent(const char* what, int input) { return std::string(what) + " " + std::to_string(input); }

// Several inputs that change within one pump may be reported in any order, so both sides of those
// comparisons are sorted.
Events Sorted(Events events) {
    std::sort(events.begin(), events.end());
    return events;
}

TEST(SdlInput, GameControllerButtonsAndDirectionsArriveAsPadInputs) {
    // Lets joystick events through even though no window has focus, as in a headless test run.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    VirtualController pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    SdlInput input;
    RecordingSink sink;
    // The first pump lets SdlInput see the new controller; the take that follows throws away
    // whatever that produced.
    Pump(input, sink);
    ASSERT_EQ(input.controllerCount(), 1);
    sink.take();

    const struct {
        SDL_GameControllerButton button;
        int input;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, pad::A},         {SDL_CONTROLLER_BUTTON_B, pad::B},
                   {SDL_CONTROLLER_BUTTON_Y, pad::Y},         {SDL_CONTROLLER_BUTTON_START, pad::Start},
                   {SDL_CONTROLLER_BUTTON_BACK, pad::Back},   {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad::LeftShoulder},
                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad::DpadLeft}};
    // Each button is pressed and released with a pump in between, so its down and up must both
    // appear, in that order.
    for (const auto& b : buttons) {
        pad.button(b.button, true);
        Pump(input, sink);
        pad.button(b.button, false);
        Pump(input, sink);
        EXPECT_EQ(sink.take(), (Events{PadEvent("pad down", b.input), PadEvent("pad up", b.input)}))
            << SDL_GameControllerGetStringForButton(b.button);
    }

    // A small pull of a trigger does nothing; a stick resting between the marks changes nothing.
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5000);
    Pump(input, sink);
    EXPECT_TRUE(sink.take().empty());
    // A hard trigger pull, the left stick fully up and the right stick at 20000 to the right each
    // cross their mark once, giving one down apiece.
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 20000);
    Pump(input, sink);
    EXPECT_EQ(Sorted(sink.take()), Sorted({PadEvent("pad down", pad::LeftStickUp), PadEvent("pad down", pad::RightStickRight),
                                           PadEvent("pad down", pad::RightTrigger)}));
    // At -14000 the stick is still held up, so the mark for releasing differs from the mark for
    // pressing.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -14000);
    Pump(input, sink);
    EXPECT_TRUE(sink.take().empty());
    // One jump past both marks must release the old direction before pressing the new one, which
    // is why this comparison is not sorted.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 20000);  // straight through to the other side
    Pump(input, sink);
    EXPECT_EQ(sink.take(), (Events{PadEvent("pad up", pad::LeftStickUp), PadEvent("pad down", pad::LeftStickDown)}));
}

// Leaving the inner block destroys the virtual controller. The next pump must then release
// everything it still held, the trigger included, and forget the device.
TEST(SdlInput, UnpluggingAControllerReleasesWhatItHeld) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlInput input;
    RecordingSink sink;
    {
        VirtualController pad;
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        Pump(input, sink);
        pad.button(SDL_CONTROLLER_BUTTON_X, true);
        pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        Pump(input, sink);
        EXPECT_EQ(Sorted(sink.take()), Sorted({PadEvent("pad down", pad::X), PadEvent("pad down", pad::RightTrigger)}));
    }
    Pump(input, sink);
    EXPECT_EQ(Sorted(sink.take()), Sorted({PadEvent("pad up", pad::X), PadEvent("pad up", pad::RightTrigger)}));
    EXPECT_EQ(input.controllerCount(), 0);
}

// Gaining focus produces nothing; only the loss is reported.
TEST(SdlInput, TheWindowLosingFocusIsTold) {
    SdlInput input;
    RecordingSink sink;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    input.handle(e, sink);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle(e, sink);
    EXPECT_EQ(sink.take(), (Events{"focus lost"}));
}

}  // namespace
}  // namespace zb
