/*
 * Writes the 44-byte RIFF/WAVE header for mono 16-bit PCM, then the samples, byte by byte in
 * little-endian order through Put16 and Put32, so the output does not depend on the host's byte
 * order.
 */
#include "Wave.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace zb::audio {
namespace {

void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

}  // namespace

void WriteWave(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(rate));
    // Byte rate is rate * 2, since each mono frame takes 2 bytes; the block align below is those 2
    // bytes.
    Put32(out, static_cast<uint32_t>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    // The stream is checked once after all writes, so a failure at any write shows up here.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace zb::audio
