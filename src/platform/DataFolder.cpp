/*
 * Finds the folder holding "Data" by trying the executable's folder first, then each installed
 * data folder under that folder and its ancestors, nearest first. DefaultDataRoot falls back to
 * the executable's own folder.
 */
#include "platform/DataFolder.h"

#include <array>
#include <string_view>

namespace zb {

namespace {

constexpr std::array<std::string_view, 2> kInstalledFolders = {"share/games/zorbeline", "share/zorbeline"};
// The deepest layout is <prefix>/lib/games/zorbeline/<executable>.
constexpr int kLevelsUp = 3;

bool HoldsData(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code overload turns an unreadable folder into false instead of an exception.
    return std::filesystem::is_directory(folder / "Data", ec);
}

}  // namespace

std::optional<std::filesystem::path> FindDataRoot(const std::filesystem::path& executableFolder) {
    if (HoldsData(executableFolder)) return executableFolder;
    std::filesystem::path prefix = executableFolder;
    // Level 0 uses the executable's folder itself, so four prefixes are tried, for example
    // /usr/lib/games/zorbeline, /usr/lib/games, /usr/lib, then /usr.
    for (int level = 0; level <= kLevelsUp; ++level, prefix = prefix.parent_path())
        for (std::string_view installed : kInstalledFolders)
            if (HoldsData(prefix / installed)) return prefix / installed;
    return std::nullopt;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    // When /proc/self/exe cannot be resolved, the current folder is used instead.
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path DefaultDataRoot() {
    const std::filesystem::path folder = ExecutableFolder();
    return FindDataRoot(folder).value_or(folder);
}

}  // namespace zb
