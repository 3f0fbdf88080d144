/*
 * Checks InputRecording's text form. It is a header line, then one line per run of frames with the
 * same held keys, written as a count and key letters, or '-' when no key is held. Read parses the
 * text back and returns an empty optional, with an error naming the line, on bad input. ReadFile
 * also refuses paths it should not read, and frame totals are capped at kMaxFrames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "race/InputRecording.h"
#include "support/TempDir.h"

namespace zb {
namespace {

TEST(InputRecording, WritesRunsAndReadsThemBack) {
    InputRecording rec;
    for (int i = 0; i < 3; ++i) rec.Append(0);
    for (int i = 0; i < 2; ++i) rec.Append(held::Up | held::Left);
    rec.Append(held::Space | held::Down | held::Right);
    std::stringstream text;
    rec.Write(text);
    // Three empty frames become "3 -". Space, Down and Right are written as "DRS".
    EXPECT_EQ(text.str(), "# zorbeline input 1\n3 -\n2 UL\n1 DRS\n");

    auto back = InputRecording::Read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FrameCount(), 6);
    // Frames are counted from 0: frames 0 to 2 are empty, 3 and 4 hold UL, and 5 holds DRS.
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

TEST(InputRecording, FrameCountCannotOverflow) {
    std::string many;
    for (int i = 0; i < 22; ++i) many += "100000000 U\n";  // 2.2 billion frames in all
    struct Case {
        std::string text;
        std::optional<int> frames;  // nothing: refused
    };
    // 99999999 + 1 frames is exactly kMaxFrames and is accepted. Any total above it is refused,
    // including a count too large for an integer and a total that would overflow an int.
    const std::vector<Case> cases = {
        {"99999999 U\n1 -\n", InputRecording::kMaxFrames},
        {"100000000 U\n1 -\n", std::nullopt},
        {"100000001 U\n", std::nullopt},
        {"99999999999999999999 U\n", std::nullopt},
        {many, std::nullopt},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        std::string error;
        const auto rec = InputRecording::Read(in, &error);
        ASSERT_EQ(rec.has_value(), c.frames.has_value()) << c.text.substr(0, 30) << error;
        if (rec) {
            EXPECT_EQ(rec->FrameCount(), *c.frames);
        }
    }
}

TEST(InputRecording, RefusesFoldersDevicesAndHugeFilesBeforeReading) {
    test::TempDir dir;
    const auto huge = dir.path() / "huge.txt";
    std::ofstream(huge) << "10 U\n";
    std::filesystem::resize_file(huge, InputRecording::kMaxFileBytes + 1);
    const auto good = dir.path() / "good.txt";
    std::ofstream(good) << "# zorbeline input 1\n250 -\n20 UL\n";

    // A folder, a device, a file one byte over kMaxFileBytes, and a missing path. Each error must
    // begin with the path and ": ".
    for (const std::filesystem::path& file : {dir.path(), std::filesystem::path("/dev/zero"), huge,
                                              dir.path() / "missing.txt"}) {
        std::string error;
        EXPECT_FALSE(InputRecording::ReadFile(file, &error)) << file;
        EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    }
    const auto rec = InputRecording::ReadFile(good);
    ASSERT_TRUE(rec);
    // The good file holds 250 + 20 = 270 frames.
    EXPECT_EQ(rec->FrameCount(), 270);
}

}  // namespace
}  // namespace zb
