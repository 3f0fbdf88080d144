#pragma once
// Writes a picture container: a zip archive of PNG sheets plus "index.txt", one line per
// picture in list order: name TAB file TAB tileWidth TAB tileHeight.
#include <filesystem>
#include <string>
#include <vector>

namespace zb::art {

struct OilEntry {
    std::string name;
    std::filesystem::path png;  // the sheet to pack, stored as "<name>.png"
    int tileWidth = 0;
    int tileHeight = 0;
};

// Every entry gets the same fixed time stamp, so the same sheets give the same bytes.
// Throws std::runtime_error when a sheet cannot be read or the archive cannot be written.
void WriteOil(const std::filesystem::path& container, const std::vector<OilEntry>& entries);

}  // namespace zb::art
