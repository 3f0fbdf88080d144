/*
 * Maps key codes and pad input codes to the names used in the preferences file and on the pages,
 * and back again. Named keys come from a table; letters, digits, function keys and numpad keys
 * come from their code ranges. Pad inputs have one entry per code, holding a file name and a
 * shorter page label.
 */
#include "shell/InputNames.h"

#include <array>
#include <utility>

#include "platform/Keys.h"
#include "platform/PadInputs.h"

namespace zb {

namespace {

constexpr std::pair<int, std::string_view> kNamedKeys[] = {
    {vk::Up, "Up"},         {vk::Down, "Down"},       {vk::Left, "Left"},         {vk::Right, "Right"},
    {vk::Return, "Enter"},  {vk::Escape, "Escape"},   {vk::Space, "Space"},       {vk::Back, "Backspace"},
    {vk::Tab, "Tab"},       {vk::Shift, "Shift"},     {vk::Control, "Ctrl"},      {vk::Menu, "Alt"},
    {vk::Insert, "Insert"}, {vk::Delete, "Delete"},   {vk::Home, "Home"},         {vk::End, "End"},
    {vk::Prior, "PageUp"},  {vk::Next, "PageDown"},   {vk::Pause, "Pause"},
};

struct PadName {
    std::string_view name, label;
};

// Indexed by pad::Input.
constexpr std::array<PadName, pad::Count> kPadNames = {{
    {"", ""},
    {"A", "A"}, {"B", "B"}, {"X", "X"}, {"Y", "Y"}, {"Back", "Back"}, {"Guide", "Guide"}, {"Start", "Start"},
    {"LeftStickPress", "LS"}, {"RightStickPress", "RS"}, {"LeftShoulder", "LB"}, {"RightShoulder", "RB"},
    {"DpadUp", "D-up"}, {"DpadDown", "D-down"}, {"DpadLeft", "D-left"}, {"DpadRight", "D-right"},
    {"LeftStickLeft", "LS-left"}, {"LeftStickRight", "LS-right"}, {"LeftStickUp", "LS-up"},
    {"LeftStickDown", "LS-down"},
    {"RightStickLeft", "RS-left"}, {"RightStickRight", "RS-right"}, {"RightStickUp", "RS-up"},
    {"RightStickDown", "RS-down"},
    {"LeftTrigger", "LT"}, {"RightTrigger", "RT"},
}};

bool InRange(int code, int first, int last) { return code >= first && code <= last; }

}  // namespace

std::string KeyName(int vk) {
    for (const auto& [code, name] : kNamedKeys)
        if (code == vk) return std::string(name);
    // The name of a letter or digit key is the single character whose value is its code.
    if (InRange(vk, vk::KeyA, vk::KeyZ) || InRange(vk, vk::Key0, vk::Key0 + 9)) return std::string(1, static_cast<char>(vk));
    // Counts from F1, so F1 gives "F1" and each code after it gives the next number.
    if (InRange(vk, vk::F1, vk::F12)) return "F" + std::to_string(vk - vk::F1 + 1);
    if (InRange(vk, vk::Numpad0, vk::Numpad9)) return "Num" + std::to_string(vk - vk::Numpad0);
    return "";
}

int KeyFromName(std::string_view name) {
    // Without this check, an empty name would match the first code that KeyName has no name for,
    // since those codes give "".
    if (name.empty()) return 0;
    // Every key has exactly one name, so the search runs over the codes.
    for (int code = 1; code < vk::Count; ++code)
        if (KeyName(code) == name) return code;
    return 0;
}

std::string_view PadInputLabel(int input) {
    // Entry 0 is empty, so input 0 and codes outside the table both give "".
    return InRange(input, 0, pad::Count - 1) ? kPadNames[static_cast<size_t>(input)].label : "";
}

std::string_view PadInputName(int input) {
    return InRange(input, 0, pad::Count - 1) ? kPadNames[static_cast<size_t>(input)].name : "";
}

int PadInputFromName(std::string_view name) {
    if (name.empty()) return pad::None;
    // Starts at 1 to skip the empty entry.
    for (int input = 1; input < pad::Count; ++input)
        if (kPadNames[static_cast<size_t>(input)].name == name) return input;
    return pad::None;
}

}  // namespace zb
