/*
 * Reads picture containers held as zip archives and finds the pixel size of their PNG sheets. The
 * OilArchive constructor opens the archive read-only, checks every size the archive claims against
 * the kMax limits, and only then reads and parses index.txt into entries_. After that, read and
 * readStart go through Size, which checks the claimed size, and then through ReadFile, which
 * unpacks at most that many bytes. ReadPngSize works on the bytes that readStart returns.
 */
#include "platform/OilArchive.h"

#include <zip.h>

#include <algorithm>
#include <charconv>

namespace zb {

namespace {

// Splits on every tab and keeps empty fields, so "a\t\tb" gives three fields and a trailing tab
// gives an empty last field.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Succeeds only when the whole field is a number: "32" gives 32, while "32x" stops early (ptr !=
// end) and an empty field fails with an error code.
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

// Shared by CheckSizes and Size, so a file is refused whether it is found by index or by name.
void CheckFileSize(const std::string& file, uint64_t bytes) {
    if (bytes > kMaxOilFileBytes)
        throw OilError(file + " claims " + std::to_string(bytes) + " bytes, more than " +
                       std::to_string(kMaxOilFileBytes >> 20) + " MB");
}

}  // namespace

// For example, "car\tcars.png\t32\t16" gives name car, file cars.png and a 32x16 tile.
std::vector<OilEntry> ParseOilIndex(std::string_view text) {
    std::vector<OilEntry> entries;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counts blank and comment lines as well, so the line number in an error matches the line
        // in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A text that ends in '\n' leaves start equal to the size, so no empty line is added after
        // it.
        if (line.empty() || line.front() == '#') continue;

        const auto fields = SplitTabs(line);
        OilEntry entry;
        if (fields.size() != 4 || fields[0].empty() || fields[1].empty() ||
            !ParseInt(fields[2], entry.tileWidth) || !ParseInt(fields[3], entry.tileHeight))
            throw OilError("index.txt line " + std::to_string(lineNumber) + " is not name, file, tile width, tile height");
        entry.name = fields[0];
        entry.file = fields[1];
        entries.push_back(std::move(entry));
    }
    return entries;
}

// zip_discard closes the archive without writing anything, which fits an archive opened with
// ZIP_RDONLY.
struct OilArchive::Zip {
    zip_t* handle = nullptr;
    ~Zip() {
        if (handle) zip_discard(handle);
    }
};

OilArchive::OilArchive(const std::filesystem::path& path) : zip_(std::make_unique<Zip>()) {
    int error = 0;
    zip_->handle = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip_->handle) throw OilError("cannot open " + path.string() + " as a picture container");
    // Must run before the index is read, so that even index.txt is unpacked only after its claimed
    // size has passed the limits.
    CheckSizes();
    const std::vector<uint8_t> index = read("index.txt");
    entries_ = ParseOilIndex(std::string_view(reinterpret_cast<const char*>(index.data()), index.size()));
}

// Defined here rather than in the header because unique_ptr<Zip> needs Zip to be a complete type
// where it is destroyed.
OilArchive::~OilArchive() = default;

void OilArchive::CheckSizes() const {
    // A negative count is how libzip reports an error, and it is refused like an archive with too
    // many files.
    const zip_int64_t files = zip_get_num_entries(zip_->handle, 0);
    if (files < 0 || static_cast<uint64_t>(files) > kMaxOilFiles)
        throw OilError("more than " + std::to_string(kMaxOilFiles) + " files");
    // Each file is at most 16 MB and there are at most 4096 files, so the total cannot overflow.
    // For example, five files of 15 MB pass one by one, but the total passes 64 MB at the fifth.
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < files; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip_->handle, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw OilError("damaged file list");
        CheckFileSize(stat.name ? stat.name : "?", stat.size);
        total += stat.size;
        if (total > kMaxOilTotalBytes)
            throw OilError("the files unpack to more than " + std::to_string(kMaxOilTotalBytes >> 20) + " MB");
    }
}

std::vector<uint8_t> OilArchive::read(const std::string& file) const {
    const uint64_t size = Size(file);
    std::vector<uint8_t> bytes = ReadFile(file, size);
    // The buffer was sized from the claim, so a short read means the claim and the data disagree.
    if (bytes.size() != size) throw OilError("damaged " + file);
    return bytes;
}

std::vector<uint8_t> OilArchive::readStart(const std::string& file, size_t bytes) const {
    // Asks for the smaller of the claim and the request. A 10-byte file asked for kPngHeaderBytes
    // gives 10 bytes, which ReadPngSize then refuses.
    return ReadFile(file, std::min<uint64_t>(Size(file), bytes));
}

uint64_t OilArchive::Size(const std::string& file) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip_->handle, file.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw OilError("missing " + file);
    CheckFileSize(file, stat.size);
    return stat.size;
}

std::vector<uint8_t> OilArchive::ReadFile(const std::string& file, uint64_t bytes) const {
    // The custom deleter closes the entry on every path, including the throws below.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen(zip_->handle, file.c_str(), 0), &zip_fclose);
    if (!entry) throw OilError("cannot open " + file);
    std::vector<uint8_t> data(bytes);
    const zip_int64_t got = zip_fread(entry.get(), data.data(), bytes);
    if (got < 0) throw OilError("damaged " + file);
    // Trims the buffer down to what was actually unpacked.
    data.resize(static_cast<size_t>(got));
    return data;
}

ImageSize ReadPngSize(const std::vector<uint8_t>& bytes) {
    // The first 8 bytes are the signature, bytes 8 to 11 the chunk length, 12 to 15 the type, 16
    // to 19 the width and 20 to 23 the height.
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length, type, width, height (big-endian).
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data() + 12), 4) != "IHDR")
        throw OilError("not a PNG picture");
    // Reads big-endian: the bytes 00 00 03 20 give 800.
    auto be32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
               uint32_t{bytes[at + 3]};
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) throw OilError("bad PNG size");
    // The product is taken in 64 bits. 8192x8192 passes the side check but is refused here, while
    // 4096x4096 equals the pixel limit exactly and passes.
    if (w > kMaxSheetSide || h > kMaxSheetSide || uint64_t{w} * h > kMaxSheetPixels)
        throw OilError("PNG picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large");
    // Both sides are at most 8192, so the casts to int cannot overflow.
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace zb
