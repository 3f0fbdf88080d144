#pragma once
// Opens a web page in the desktop's browser.
#include <sys/types.h>

#include <optional>
#include <string_view>

namespace zb {

struct Game;

// An absolute http or https address with a host, free of spaces and control characters.
bool IsWebAddress(std::string_view address);

// Starts the desktop's opener ("xdg-open") on the address without waiting for it; a
// background thread reaps it. Returns its process id, or nothing when the address was
// refused or the opener could not be started.
std::optional<pid_t> LaunchWebAddress(std::string_view address);

// The main menu's web link. Anything but a web address is refused silently, and a failure of
// the opener is ignored.
void OpenWebAddress(Game& game, std::string_view address);

}  // namespace zb
