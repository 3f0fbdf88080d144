/*
 * Checks the eight-byte PNG signature, then reads width and height as big-endian 32-bit numbers at
 * byte offsets 16 and 20, where a PNG's first chunk (IHDR) stores them. The path overload reads
 * only the first 24 bytes and passes them to the byte overload.
 */
#pragma once
// Reads the pixel size from a PNG file's header.
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace zb::art {

struct PngSize {
    int width = 0;
    int height = 0;
};

inline std::optional<PngSize> ReadPngSize(std::string_view bytes) {
    // Input shorter than the signature plus both sizes gives nullopt, as does a file that cannot
    // supply 24 bytes.
    if (bytes.size() < 24) return std::nullopt;
    std::array<unsigned char, 24> head{};
    for (size_t i = 0; i < head.size(); ++i) head[i] = static_cast<unsigned char>(bytes[i]);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i)
        if (head[i] != kSignature[i]) return std::nullopt;
    auto be32 = [&](int at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
    };
    return PngSize{be32(16), be32(20)};
}

inline std::optional<PngSize> ReadPngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(24, '\0');
    if (!in.read(head.data(), 24)) return std::nullopt;
    return ReadPngSize(std::string_view(head));
}

}  // namespace zb::art
