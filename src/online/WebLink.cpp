/*
 * Checks that an address is an absolute http or https one, then starts xdg-open on it in a child
 * process without waiting. A detached thread waits on the child so it is reaped once it exits.
 */
#include "online/WebLink.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <thread>

extern char** environ;

namespace zb {
namespace {

// Only the text is lowercased, so the prefix must be given in lowercase.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char c) { return std::tolower(static_cast<unsigned char>(c)) == wanted; });
}

void ReapInBackground(pid_t pid) {
    std::thread([pid] {
        // A wait broken by a signal is retried; any other error ends the thread.
        while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(address, scheme)) rest = address.substr(scheme.size());
    if (rest.empty() || rest.front() == '/') return false;
    return std::all_of(address.begin(), address.end(),
                       [](char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7f; });
}

std::optional<pid_t> LaunchWebAddress(std::string_view address) {
    if (!IsWebAddress(address)) return std::nullopt;
    std::string opener = "xdg-open", url(address);
    char* argv[] = {opener.data(), url.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return std::nullopt;
    ReapInBackground(pid);
    return pid;
}

void OpenWebAddress(Game&, std::string_view address) { LaunchWebAddress(address); }

}  // namespace zb
