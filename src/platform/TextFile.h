#pragma once
// Whole-file input and output for the files beside the settings: lines in, lines out (CR LF),
// or bytes in and out, written so that a failed write never damages the file already on disk.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

// How much of a file ReadLines takes, so that a huge or damaged file costs little memory.
struct LineLimits {
    size_t maxLines = std::numeric_limits<size_t>::max();       // lines after these are not read
    size_t maxLineLength = std::numeric_limits<size_t>::max();  // longer lines come back empty
};

// The file's lines without their line ends (LF or CR LF); nullopt when the file cannot be
// opened. A line longer than the limit is damaged: it is skipped unstored and comes back as an
// empty line, so it reads as a missing value.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path, const LineLimits& limits = {});

// Writes every line followed by CR LF into a temporary file of its own beside `path` (a unique
// name, so that two game instances saving at once never write into each other's file), flushes
// it to the disk and renames it over `path`. On failure the old file is left as it was, the
// temporary file is removed and false is returned.
bool WriteLinesReplacing(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The same for bytes as they are.
bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);

// The whole of a regular file of at most maxBytes; nullopt when it is missing, unreadable, not a
// regular file or larger (refused before anything is read).
std::optional<std::string> ReadFileBounded(const std::filesystem::path& path, size_t maxBytes);

}  // namespace zb
