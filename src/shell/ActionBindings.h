#pragma once
// The seven race actions and the inputs bound to them: keyboard keys (virtual-key codes) or
// game pad inputs (pad::Input), up to three an action. An input belongs to one action at most.
//
// The default keys are the race's classic ones: arrows, Space or Ctrl for the handbrake, P or F1
// to pause, Escape to leave. The default pad: right trigger, d-pad or left stick to drive, X
// handbrake, Start pause, B or Back leave.
#include <array>
#include <optional>
#include <string_view>

namespace zb {

enum class RaceAction { Accelerate, Brake, Left, Right, Handbrake, Pause, Leave };
inline constexpr int kRaceActionCount = 7;

struct RaceActionInfo {
    RaceAction action;
    std::string_view name;   // in the preferences file
    std::string_view label;  // on the pages
};
const std::array<RaceActionInfo, kRaceActionCount>& RaceActions();

class ActionBindings {
public:
    static constexpr int kMaxInputs = 3;
    using Inputs = std::array<int, kMaxInputs>;  // the bound inputs first, then zeros

    // The inputs of an action, zeros after the last.
    const Inputs& of(RaceAction action) const { return inputs_[Index(action)]; }
    // The action `input` is bound to, other than `except`.
    std::optional<RaceAction> actionOf(int input, std::optional<RaceAction> except = std::nullopt) const;
    // Binds `input` alone to `action`. Refused (false, nothing changed) when another action
    // has it or it is no input (0).
    bool bind(RaceAction action, int input);
    // Sets an action's inputs as given, without checks (presets and the preferences file).
    void set(RaceAction action, Inputs inputs) { inputs_[Index(action)] = inputs; }
    // True when no input serves two actions and every action has an input.
    bool valid() const;

    bool operator==(const ActionBindings&) const = default;

private:
    static size_t Index(RaceAction action) { return static_cast<size_t>(action); }
    std::array<Inputs, kRaceActionCount> inputs_{};
};

// Keyboard presets.
ActionBindings ArrowKeys();
ActionBindings WasdKeys();
// The game pad's default.
ActionBindings DefaultPad();

}  // namespace zb
