/*
 * Runs EncodeLine and DecodeLine on edge inputs, checking the encoded length, that only
 * CodeAlphabet letters appear, and what decoding gives back. The round trip is not always exact:
 * "true" and "a" come back with a leading NUL byte. Decoding skips characters outside the
 * alphabet, including ones placed inside a valid encoding.
 */
#include "shell/Codec.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

struct CodecCase {
    std::string text;
    size_t letters;
    std::string decoded;  // what DecodeLine(EncodeLine(text)) gives
};

TEST(Codec, EncodesAndDecodesAtTheEdges) {
    const std::string nul(1, '\0');
    const CodecCase cases[] = {
        {"", 0, ""},
        {"false", 8, "false"},
        {"true", 7, nul + "true"},
        {"0123456789", 16, "0123456789"},
        {"a", 2, nul + "a"},
        {std::string("\xff\x80\x01\x7f\x00", 5), 8, std::string("\xff\x80\x01\x7f\x00", 5)},
    };
    for (const auto& c : cases) {
        const std::string encoded = EncodeLine(c.text);
        EXPECT_EQ(encoded.size(), c.letters) << c.text;
        EXPECT_EQ(encoded.find_first_not_of(CodeAlphabet), std::string::npos) << c.text;
        EXPECT_EQ(DecodeLine(encoded), c.decoded) << c.text;
    }
}

TEST(Codec, SkipsCharactersOutsideTheAlphabet) {
    EXPECT_EQ(DecodeLine(""), "");
    EXPECT_EQ(DecodeLine("%%%!!\r\n\x80\xff"), "");
    const std::string encoded = EncodeLine("hello");
    EXPECT_EQ(DecodeLine("#" + encoded.substr(0, 4) + "\xe9" + encoded.substr(4)), "hello");
}

}  // namespace
}  // namespace zb
