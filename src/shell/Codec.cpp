/*
 * Encodes text by writing each byte as 8 bits and reading those bits back in groups of 5 as
 * positions in CodeAlphabet; decoding reverses both steps. Each regrouping pads its bit string
 * with zeros on the left up to a whole number of groups.
 */
#include "shell/Codec.h"

#include <array>

namespace zb {
namespace {

// Value of each character code in the alphabet, or -1. Indexed by unsigned byte, so a
// damaged line can never index it negatively.
std::array<int, 256> LetterValues() {
    std::array<int, 256> values{};
    values.fill(-1);
    for (size_t v = 0; v < CodeAlphabet.size(); ++v)
        values[static_cast<unsigned char>(CodeAlphabet[v])] = static_cast<int>(v);
    return values;
}

void AppendBits(std::string& out, unsigned value, int width) {
    for (int bit = width - 1; bit >= 0; --bit) out.push_back(((value >> bit) & 1u) ? '1' : '0');
}

std::string PadLeft(std::string_view bits, size_t multiple) {
    const size_t rem = bits.size() % multiple;
    // For example, one character gives 8 bits; for groups of 5, two zeros go in front to make 10
    // bits, which become two letters.
    std::string padded(rem == 0 ? 0 : multiple - rem, '0');
    padded.append(bits);
    return padded;
}

unsigned ReadBits(std::string_view bits, size_t from, size_t width) {
    unsigned v = 0;
    // Reads width bits starting at from, most significant first; any character other than '1'
    // counts as 0.
    for (size_t i = 0; i < width; ++i) v = (v << 1) | (bits[from + i] == '1' ? 1u : 0u);
    return v;
}

}  // namespace

std::string TextToBits(std::string_view text) {
    std::string bits;
    bits.reserve(text.size() * 8);
    for (char c : text) AppendBits(bits, static_cast<unsigned char>(c), 8);
    return bits;
}

std::string BitsToLetters(std::string_view bits) {
    const std::string padded = PadLeft(bits, 5);
    std::string letters;
    for (size_t i = 0; i < padded.size(); i += 5) letters.push_back(CodeAlphabet[ReadBits(padded, i, 5)]);
    return letters;
}

std::string LettersToBits(std::string_view letters) {
    static const std::array<int, 256> values = LetterValues();
    std::string bits;
    for (char c : letters) {
        const int v = values[static_cast<unsigned char>(c)];
        // Characters outside the alphabet, such as line ends, are skipped rather than failing the
        // decode.
        if (v >= 0) AppendBits(bits, static_cast<unsigned>(v), 5);
    }
    return bits;
}

std::string BitsToText(std::string_view bits) {
    const std::string padded = PadLeft(bits, 8);
    std::string text;
    for (size_t i = 0; i < padded.size(); i += 8) text.push_back(static_cast<char>(ReadBits(padded, i, 8)));
    return text;
}

std::string EncodeLine(std::string_view text) { return BitsToLetters(TextToBits(text)); }

std::string DecodeLine(std::string_view line) { return BitsToText(LettersToBits(line)); }

}  // namespace zb
