#pragma once
// Builds small picture containers for tests: PNG sheets made with SDL_image, zipped with libzip.
#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zb::testing {

// A PNG of w x h pixels; pixel (x, y) gets colour(x, y) as 0xAARRGGBB.
template <class ColourAt>
std::vector<uint8_t> MakePng(int w, int h, ColourAt colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = colour(x, y);
    std::vector<uint8_t> buffer(static_cast<size_t>(w) * h * 4 + 1024);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (IMG_SavePNG_RW(s, out, 0) != 0) throw std::runtime_error(IMG_GetError());
    buffer.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return buffer;
}

inline std::vector<uint8_t> SolidPng(int w, int h, uint32_t argb = 0xFFFFFFFF) {
    return MakePng(w, h, [argb](int, int) { return argb; });
}

using ZipFiles = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

inline void WriteZip(const std::filesystem::path& path, const ZipFiles& files) {
    std::filesystem::remove(path);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot create " + path.string());
    for (const auto& [name, bytes] : files) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    if (zip_close(zip) != 0) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace zb::testing
