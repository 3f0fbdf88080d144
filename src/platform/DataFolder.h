#pragma once
// Where the game's data ("Data/" and "Sounds/") lives, found from the running executable so
// that no install prefix is built in:
// - beside the executable (the build tree, a portable copy);
// - in "share/games/zorbeline" or "share/zorbeline" under one of the three folders above the
//   executable, the nearest first (installed: /usr/games/.., /usr/lib/games/zorbeline/../../..,
//   /opt/x/bin/..).
#include <filesystem>
#include <optional>

namespace zb {

std::optional<std::filesystem::path> FindDataRoot(const std::filesystem::path& executableFolder);

// The running executable's folder, symbolic links resolved; the current folder if unknown.
std::filesystem::path ExecutableFolder();

// FindDataRoot of the running executable; its own folder when no data is found, so that the
// loaders' messages name the files that are missing there.
std::filesystem::path DefaultDataRoot();

}  // namespace zb
