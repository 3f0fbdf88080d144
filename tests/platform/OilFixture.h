#pragma once
// Builds small picture containers for tests: PNG sheets made with SDL_image, zipped with libzip.
#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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

// A PNG whose header claims w x h pixels (with a correct checksum) over the pixels of a small
// one: what a forged or damaged sheet looks like to a decoder.
inline std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = SolidPng(8, 8);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    put32(16, w);
    put32(20, h);
    uint32_t crc = 0xFFFFFFFFu;  // CRC-32 of the IHDR chunk's type and data (bytes 12..28)
    for (size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put32(29, ~crc);
    return png;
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

// Makes every file of a zip archive claim `size` unpacked bytes, in the local headers and in
// the central directory alike (so the archive still looks consistent).
inline void ForgeUnpackedSizes(const std::filesystem::path& path, uint32_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    auto patch = [&](const std::string& signature, size_t offset) {
        for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4))
            for (int i = 0; i < 4; ++i) bytes[at + offset + i] = static_cast<char>(size >> (8 * i));
    };
    patch(std::string("PK\x03\x04", 4), 22);
    patch(std::string("PK\x01\x02", 4), 24);
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace zb::testing
