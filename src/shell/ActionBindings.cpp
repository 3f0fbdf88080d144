/*
 * Holds the inputs bound to each race action and the rules about them. RaceActions fixes the
 * order, names and labels that every lookup walks. actionOf finds which action owns an input, and
 * bind and valid use it to keep each input on one action. The presets fill the table through set,
 * bypassing bind's checks.
 */
#include "shell/ActionBindings.h"

#include "platform/Keys.h"
#include "platform/PadInputs.h"

namespace zb {

const std::array<RaceActionInfo, kRaceActionCount>& RaceActions() {
    static const std::array<RaceActionInfo, kRaceActionCount> table = {{
        {RaceAction::Accelerate, "accelerate", "Accelerate"},
        {RaceAction::Brake, "brake", "Brake / reverse"},
        {RaceAction::Left, "left", "Steer left"},
        {RaceAction::Right, "right", "Steer right"},
        {RaceAction::Handbrake, "handbrake", "Handbrake"},
        {RaceAction::Pause, "pause", "Pause"},
        {RaceAction::Leave, "leave", "Leave race"},
    }};
    return table;
}

std::optional<RaceAction> ActionBindings::actionOf(int input, std::optional<RaceAction> except) const {
    for (const RaceActionInfo& info : RaceActions()) {
        // An empty except matches no action, so every action is searched.
        if (info.action == except) continue;
        for (int bound : of(info.action))
            if (bound != 0 && bound == input) return info.action;
    }
    return std::nullopt;
}

bool ActionBindings::bind(RaceAction action, int input) {
    // Passing the action itself as except lets an action be rebound to an input it already has;
    // the new input replaces all of its former ones.
    if (input == 0 || actionOf(input, action)) return false;
    set(action, {input});
    return true;
}

bool ActionBindings::valid() const {
    for (const RaceActionInfo& info : RaceActions()) {
        const Inputs& inputs = of(info.action);
        // Inputs are packed at the front, so an empty first slot means the action has no input at
        // all.
        if (inputs[0] == 0) return false;
        for (int input : inputs)
            if (input != 0 && actionOf(input, info.action)) return false;
    }
    return true;
}

namespace {

ActionBindings KeysWithDriving(int up, int down, int left, int right) {
    ActionBindings keys;
    keys.set(RaceAction::Accelerate, {up});
    keys.set(RaceAction::Brake, {down});
    keys.set(RaceAction::Left, {left});
    keys.set(RaceAction::Right, {right});
    keys.set(RaceAction::Handbrake, {vk::Space, vk::Control});
    keys.set(RaceAction::Pause, {vk::KeyP, vk::F1});
    keys.set(RaceAction::Leave, {vk::Escape});
    return keys;
}

}  // namespace

ActionBindings ArrowKeys() { return KeysWithDriving(vk::Up, vk::Down, vk::Left, vk::Right); }

// Capital-letter character codes serve as the letter keys' virtual-key codes.
ActionBindings WasdKeys() { return KeysWithDriving('W', 'S', 'A', 'D'); }

ActionBindings DefaultPad() {
    ActionBindings buttons;
    buttons.set(RaceAction::Accelerate, {pad::RightTrigger, pad::DpadUp, pad::LeftStickUp});
    buttons.set(RaceAction::Brake, {pad::LeftTrigger, pad::DpadDown, pad::LeftStickDown});
    buttons.set(RaceAction::Left, {pad::DpadLeft, pad::LeftStickLeft});
    buttons.set(RaceAction::Right, {pad::DpadRight, pad::LeftStickRight});
    buttons.set(RaceAction::Handbrake, {pad::X});
    buttons.set(RaceAction::Pause, {pad::Start});
    buttons.set(RaceAction::Leave, {pad::B, pad::Back});
    return buttons;
}

}  // namespace zb
