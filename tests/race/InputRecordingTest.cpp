#include <gtest/gtest.h>

#include <sstream>

#include "race/InputRecording.h"

namespace zb {
namespace {

TEST(InputRecording, WritesRunsAndReadsThemBack) {
    InputRecording rec;
    for (int i = 0; i < 3; ++i) rec.Append(0);
    for (int i = 0; i < 2; ++i) rec.Append(held::Up | held::Left);
    rec.Append(held::Space | held::Down | held::Right);
    std::stringstream text;
    rec.Write(text);
    EXPECT_EQ(text.str(), "# zorbeline input 1\n3 -\n2 UL\n1 DRS\n");

    auto back = InputRecording::Read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FrameCount(), 6);
    EXPECT_EQ(back->KeysAt(2), 0);
    EXPECT_EQ(back->KeysAt(3), held::Up | held::Left);
    EXPECT_EQ(back->KeysAt(5), held::Space | held::Down | held::Right);
    EXPECT_EQ(back->KeysAt(6), 0) << "nothing is held after the end";
}

TEST(InputRecording, RejectsMalformedLinesNamingTheLine) {
    for (const char* bad : {"10 X\n", "0 U\n", "-3 U\n", "U 10\n", "10 U extra\n", "10\n"}) {
        std::istringstream in(std::string("# c\n\n") + bad);
        std::string error;
        EXPECT_FALSE(InputRecording::Read(in, &error)) << bad;
        EXPECT_EQ(error.rfind("line 3", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace zb
