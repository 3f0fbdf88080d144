#pragma once
// Whole-file text input and output for the settings files: lines in, lines out (CR LF),
// written so that a failed write never damages the file already on disk.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zb {

// The file's lines without their line ends; nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);

// Writes every line followed by CR LF into a temporary file beside `path`, flushes it to the
// disk and renames it over `path`. On failure the old file is left as it was, the temporary
// file is removed and false is returned.
bool WriteLinesReplacing(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace zb
