#pragma once
// Reader of picture containers (".oil").
//
// A container is a zip archive holding "index.txt" and PNG sheets. index.txt is UTF-8 text
// with one picture per line, in list order:
//
//     name<TAB>file.png<TAB>tileWidth<TAB>tileHeight
//
// Blank lines and lines starting with '#' are ignored; a trailing CR is dropped. Tiles are cut
// from the sheet left to right, then top to bottom. Any other line, a missing index or a
// missing sheet makes the container unreadable.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

struct OilError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OilEntry {
    std::string name;
    std::string file;
    int tileWidth = 0;
    int tileHeight = 0;
};

// Parses index.txt; throws OilError naming the first bad line.
std::vector<OilEntry> ParseOilIndex(std::string_view text);

class OilArchive {
public:
    // Opens the archive and reads its index; throws OilError.
    explicit OilArchive(const std::filesystem::path& path);
    ~OilArchive();
    OilArchive(const OilArchive&) = delete;
    OilArchive& operator=(const OilArchive&) = delete;

    const std::vector<OilEntry>& entries() const { return entries_; }
    // The bytes of one file of the archive; throws OilError.
    std::vector<uint8_t> read(const std::string& file) const;

private:
    struct Zip;
    std::unique_ptr<Zip> zip_;
    std::vector<OilEntry> entries_;
};

// Width and height of a PNG from its header; throws OilError when the bytes are no PNG.
struct ImageSize {
    int width = 0, height = 0;
};
ImageSize ReadPngSize(const std::vector<uint8_t>& bytes);

}  // namespace zb
