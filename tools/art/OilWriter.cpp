/*
 * Packs PNG images into a zip container together with an index.txt that lists each entry's name,
 * file name and tile width and height, tab separated. Archive wraps a libzip handle: it is created
 * truncated, Add keeps each entry's bytes alive until Close writes everything out, and destruction
 * without Close discards the pending archive. Every entry gets the same modification time, so the
 * same inputs give the same container bytes.
 */
#include "OilWriter.h"

#include <zip.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace zb::art {
namespace {

constexpr time_t kFixedTime = 1262304000;  // 2010-01-01 00:00 UTC

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    // Reads the whole file as bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Archive {
public:
    explicit Archive(const std::filesystem::path& path) : path_(path) {
        int error = 0;
        zip_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!zip_) throw std::runtime_error("cannot create " + path.string());
    }
    ~Archive() {
        // Reached without Close, for example when Add throws, the pending archive is dropped.
        if (zip_) zip_discard(zip_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // The archive copies nothing until it is closed, so the bytes are kept here until then.
    void Add(const std::string& name, std::string bytes) {
        // Each string gets its own heap object because short strings keep their bytes inside the
        // string object, which a growing vector would move.
        auto& kept = *kept_.emplace_back(std::make_unique<std::string>(std::move(bytes)));
        // Passing 0 means libzip does not free the buffer; kept_ owns it.
        zip_source_t* source = zip_source_buffer(zip_, kept.data(), kept.size(), 0);
        if (!source) throw std::runtime_error("out of memory packing " + name);
        const zip_int64_t index = zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // When zip_file_add fails the source is still the caller's to free.
            zip_source_free(source);
            throw std::runtime_error("cannot add " + name + " to " + path_.string());
        }
        zip_file_set_mtime(zip_, static_cast<zip_uint64_t>(index), kFixedTime, 0);
    }

    void Close() {
        if (zip_close(zip_) != 0) throw std::runtime_error("cannot write " + path_.string());
        // Cleared so the destructor does not discard a handle that zip_close has already ended.
        zip_ = nullptr;
    }

private:
    std::filesystem::path path_;
    zip_t* zip_ = nullptr;
    std::vector<std::unique_ptr<std::string>> kept_;
};

}  // namespace

void WriteOil(const std::filesystem::path& container, const std::vector<OilEntry>& entries) {
    // remove returns false without throwing when there is no old container.
    std::filesystem::remove(container);
    Archive archive(container);
    std::ostringstream index;
    index << "# name\tfile\ttileWidth\ttileHeight\n";
    for (const auto& e : entries)
        index << e.name << '\t' << e.name << ".png\t" << e.tileWidth << '\t' << e.tileHeight << '\n';
    // index.txt is added first, then one PNG per entry in the given order.
    archive.Add("index.txt", index.str());
    for (const auto& e : entries) archive.Add(e.name + ".png", ReadWhole(e.png));
    archive.Close();
}

}  // namespace zb::art
