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
//
// Every size a container claims is checked before anything is allocated for it, against the
// limits below: far above the game's own pictures (the largest sheet is 800x600, the largest
// file in a container under 300 KB, a whole container under 2 MB), so that a damaged or forged
// container is refused at once instead of taking gigabytes.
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

inline constexpr uint64_t kMaxOilFiles = 4096;
inline constexpr uint64_t kMaxOilFileBytes = 16 << 20;     // one file, unpacked
inline constexpr uint64_t kMaxOilTotalBytes = 64 << 20;    // all files together, unpacked
inline constexpr uint32_t kMaxSheetSide = 8192;            // pixels, either way
inline constexpr uint64_t kMaxSheetPixels = 16 << 20;      // one sheet (64 MB decoded)
inline constexpr uint64_t kMaxContainerPixels = 64 << 20;  // every sheet of a container together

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
    // Opens the archive, checks the sizes it claims and reads its index; throws OilError.
    explicit OilArchive(const std::filesystem::path& path);
    ~OilArchive();
    OilArchive(const OilArchive&) = delete;
    OilArchive& operator=(const OilArchive&) = delete;

    const std::vector<OilEntry>& entries() const { return entries_; }
    // The bytes of one file of the archive; throws OilError (also for a file claiming more
    // than kMaxOilFileBytes).
    std::vector<uint8_t> read(const std::string& file) const;
    // At most the first `bytes` bytes of one file (a header), unpacking no more; throws OilError.
    std::vector<uint8_t> readStart(const std::string& file, size_t bytes) const;

private:
    void CheckSizes() const;
    uint64_t Size(const std::string& file) const;  // as the archive claims it, checked
    std::vector<uint8_t> ReadFile(const std::string& file, uint64_t bytes) const;

    struct Zip;
    std::unique_ptr<Zip> zip_;
    std::vector<OilEntry> entries_;
};

// Width and height of a PNG from its header (the first kPngHeaderBytes bytes); throws OilError
// when the bytes are no PNG or the picture is larger than kMaxSheetSide or kMaxSheetPixels.
struct ImageSize {
    int width = 0, height = 0;
};
inline constexpr size_t kPngHeaderBytes = 24;
ImageSize ReadPngSize(const std::vector<uint8_t>& bytes);

}  // namespace zb
