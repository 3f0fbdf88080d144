/*
 * Reads a built picture container as a zip archive, parses its tab-separated index.txt into tile
 * sizes per picture name, decodes a named PNG sheet into an RGBA32 SDL surface, and exposes the
 * pixels of one tile. BuiltTile runs the whole path: open the Container, read its Index, find the
 * picture, Read its sheet, Decode it, then check that the tile lies inside the sheet. A missing
 * container, picture or file, an undecodable PNG, or a tile past the sheet's edge leaves BuiltTile
 * false.
 */
#pragma once
// The built picture containers ("Data/data1.oil", "Data/data2.oil") read back for tests that
// look at the pixels: the index, a sheet decoded to RGBA, one tile of a picture.
#include <SDL_image.h>
#include <zip.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zb::test {

struct IndexLine {
    std::string file;
    int tileWidth = 0, tileHeight = 0;
};

class Container {
public:
    explicit Container(const std::string& path) {
        int error = 0;
        // The error code is not looked at; on failure zip_ stays null, which open() reports.
        zip_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
    }
    ~Container() {
        if (zip_) zip_close(zip_);
    }
    bool open() const { return zip_ != nullptr; }

    std::optional<std::string> Read(const std::string& name) const {
        zip_stat_t st;
        if (zip_stat(zip_, name.c_str(), 0, &st) != 0) return std::nullopt;
        zip_file_t* file = zip_fopen(zip_, name.c_str(), 0);
        if (!file) return std::nullopt;
        std::string bytes(st.size, '\0');
        const auto got = zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        // A short read gives nothing rather than a string padded with zeros to the stated size.
        if (got != static_cast<zip_int64_t>(st.size)) return std::nullopt;
        return bytes;
    }

    // name -> line, in file order kept by `order`.
    std::map<std::string, IndexLine> Index(std::vector<std::string>& order) const {
        std::map<std::string, IndexLine> lines;
        // A container without index.txt reads as empty text, so the map comes back empty.
        std::istringstream text(Read("index.txt").value_or(""));
        std::string line;
        while (std::getline(text, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name, tw, th;
            IndexLine entry;
            std::getline(fields, name, '\t');
            std::getline(fields, entry.file, '\t');
            std::getline(fields, tw, '\t');
            std::getline(fields, th, '\t');
            // Each line holds name, file, tile width and tile height, separated by tabs; std::stoi
            // throws when a size field is empty or not a number.
            entry.tileWidth = std::stoi(tw);
            entry.tileHeight = std::stoi(th);
            order.push_back(name);
            // A repeated name replaces the earlier entry in the map, but `order` lists it twice.
            lines[name] = entry;
        }
        return lines;
    }

private:
    zip_t* zip_ = nullptr;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr Decode(const std::string& png) {
    // The final 1 makes IMG_Load_RW close the memory stream itself.
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!raw) return {nullptr, SDL_FreeSurface};
    // In RGBA32 the bytes of each pixel lie in memory as r, g, b, a, which is the order at() reads
    // them in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return {rgba, SDL_FreeSurface};
}

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The pixels of one tile of a picture in a built container, or nothing when it is missing.
class BuiltTile {
public:
    BuiltTile(const std::string& containerFile, const std::string& picture, int tile = 0) {
        const Container container(std::string(ZB_BIN_DIR "/Data/") + containerFile);
        if (!container.open()) return;
        std::vector<std::string> order;
        const auto index = container.Index(order);
        const auto line = index.find(picture);
        if (line == index.end()) return;
        const auto png = container.Read(line->second.file);
        if (!png) return;
        sheet_ = Decode(*png);
        if (!sheet_) return;
        width_ = line->second.tileWidth;
        height_ = line->second.tileHeight;
        // Tiles sit side by side in one row: with a width of 32, tile 2 starts at x 64, and a
        // sheet 96 wide holds only tiles 0 to 2.
        left_ = tile * width_;
        if (left_ + width_ > sheet_->w || height_ > sheet_->h) sheet_.reset();
    }
    explicit operator bool() const { return sheet_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const {
        // Each pixel takes four bytes and each row takes pitch bytes; callers keep x and y inside
        // width() and height().
        const auto* p = static_cast<const uint8_t*>(sheet_->pixels) + y * sheet_->pitch + (left_ + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SurfacePtr sheet_{nullptr, SDL_FreeSurface};
    int left_ = 0, width_ = 0, height_ = 0;
};

}  // namespace zb::test
