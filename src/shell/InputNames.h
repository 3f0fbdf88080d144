#pragma once
// Names of keys and game pad inputs, as the preferences file stores them and the pages show
// them ("Up", "W", "F1"; "A", "RT", "D-up").
#include <string>
#include <string_view>

namespace zb {

// "" for a code the game has no key for.
std::string KeyName(int vk);
// 0 for a name that is no key.
int KeyFromName(std::string_view name);

// The short name shown on the pages ("RT"); "" for none.
std::string_view PadInputLabel(int input);
// The name in the preferences file ("RightTrigger"); "" for none.
std::string_view PadInputName(int input);
// pad::None for a name that is no pad input.
int PadInputFromName(std::string_view name);

}  // namespace zb
