// The best times of the players' own tracks, kept in a plain text file of their own.
#include "track/BestTimesFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/TextFile.h"
#include "support/TempDir.h"

namespace zb {
namespace {

TEST(BestTimesFile, ReadsWhatItWritesAndDropsLinesItCannotUse) {
    const BestTimes times{{"loop.trk", 6507}, {"a = b.trk", 123456}};
    EXPECT_EQ(ParseBestTimes(BestTimesLines(times)), times);

    const std::vector<std::string> damaged = {
        "loop.trk = 1:05:07",
        "twice.trk = 0:50:00",
        "twice.trk = 0:40:00",        // the faster of two lines for a track
        "no time.trk",
        "bad seconds.trk = 1:75:00",
        "letters.trk = 1:0x:00",
        " = 1:00:00",                 // no track
        "tab\there.trk = 1:00:00",    // a control character in the name
        "slow.trk = 1000:00:00",      // the race clock's "no time yet"
        "",
    };
    EXPECT_EQ(ParseBestTimes(damaged), (BestTimes{{"loop.trk", 6507}, {"twice.trk", 4000}}));
}

TEST(BestTimesFile, SavingKeepsTheFasterTimeAndTheOtherTracks) {
    test::TempDir dir;
    const auto file = dir.path() / kBestTimesFile;
    EXPECT_TRUE(LoadBestTimes(file).empty()) << "no file yet";
    ASSERT_TRUE(SaveBestTime(file, "loop.trk", 6000));
    ASSERT_TRUE(SaveBestTime(file, "eight.trk", 9000));
    ASSERT_TRUE(SaveBestTime(file, "loop.trk", 6100)) << "a slower time is no failure";
    EXPECT_EQ(LoadBestTimes(file), (BestTimes{{"eight.trk", 9000}, {"loop.trk", 6000}}));
    ASSERT_TRUE(SaveBestTime(file, "loop.trk", 5900));
    EXPECT_EQ(LoadBestTimes(file).at("loop.trk"), 5900);
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"eight.trk = 1:30:00", "loop.trk = 0:59:00"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CustomBestTimes.ini.lock"));

    // A damaged line costs that line only, and the next save writes the file clean.
    std::ofstream(file, std::ios::app) << "garbage\x01\r\n";
    ASSERT_TRUE(SaveBestTime(file, "new.trk", 100));
    EXPECT_EQ(ReadLines(file)->size(), 3u);
}

TEST(BestTimesFile, AFolderThatCannotBeWrittenFailsTheSave) {
    test::TempDir dir;
    const auto file = dir.path() / "missing folder" / kBestTimesFile;
    EXPECT_FALSE(SaveBestTime(file, "loop.trk", 6000));
    EXPECT_FALSE(SaveBestTime(dir.path() / kBestTimesFile, "", 6000)) << "no track";
}

}  // namespace
}  // namespace zb
