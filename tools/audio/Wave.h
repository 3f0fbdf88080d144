#pragma once
// Writes a mono 16-bit PCM wave file at 44.1 kHz.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zb::audio {

// Throws std::runtime_error when the file cannot be written.
void WriteWave(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate);

}  // namespace zb::audio
