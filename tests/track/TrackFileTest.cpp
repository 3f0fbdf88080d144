/*
 * Tests the binary track records, reading track files, the fault check that decides whether a
 * track can be finished, and that every shipped track file passes it. The tests show each record
 * taking a 128-byte block whose first 20 bytes are five little-endian 32-bit values, Y, X, Kind,
 * Param1 and Param2. Block encodes one record through EncodeTrackItems so tests can build files
 * byte by byte. The FindTrackFault cases start from FinishableTrackItems and break one thing at a
 * time; an empty string means no fault.
 */
#include "track/TrackFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TrackItemsFixture.h"
#include "support/TempDir.h"
#include "track/Catalogue.h"

namespace zb {
namespace {

std::string Block(int32_t y, int32_t x, int32_t kind, int32_t p1, int32_t p2) {
    return EncodeTrackItems({{y, x, kind, p1, p2}});
}

TEST(TrackFileFormat, WholeBlocksOnlyAreRecords) {
    const std::string block = Block(1, 2, 3, 4, 5);
    const struct {
        std::size_t size;
        std::size_t records;
    } cases[] = {{0, 0}, {20, 0}, {127, 0}, {128, 1}, {129, 1}, {255, 1}, {256, 2}, {383, 2}};
    for (const auto& c : cases) {
        std::string bytes;
        while (bytes.size() < c.size) bytes += block;
        // Repeating whole blocks then cutting to the exact size gives a trailing part block where
        // the size is not a multiple of 128.
        bytes.resize(c.size);
        EXPECT_EQ(ParseTrackItems(bytes).size(), c.records) << c.size << " bytes";
    }
}

TEST(TrackFileFormat, RecordHoldsYThenXLittleEndianAndIgnoresTheRestOfTheBlock) {
    std::string bytes(128, '\x7f');
    // Y 100, X 200, Kind 20; FE FF FF FF is -2 in two's complement, and bytes 01 02, low first,
    // make Param2 0x0201. The 0x7f filler after byte 20 must be ignored.
    const unsigned char head[20] = {100, 0, 0, 0, 200, 0, 0, 0, 20, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0, 0};
    std::copy(std::begin(head), std::end(head), bytes.begin());
    const auto items = ParseTrackItems(bytes);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], (TTrackItem{.Y = 100, .X = 200, .Kind = 20, .Param1 = -2, .Param2 = 0x0201}));
}

TEST(TrackFileFormat, WritingZeroesTheUnusedBytesAndReadsBack) {
    // 70000 needs more than 16 bits and -90 is negative, so the round trip covers both.
    const std::vector<TTrackItem> items{{-5, 70000, 88, -90, 3}, {1, 2, 105, 0, 0}};
    const std::string bytes = EncodeTrackItems(items);
    // Two records take 2 * 128 = 256 bytes.
    ASSERT_EQ(bytes.size(), 256u);
    for (std::size_t block = 0; block < 2; ++block)
        for (std::size_t at = 20; at < 128; ++at) EXPECT_EQ(bytes[block * 128 + at], '\0');
    EXPECT_EQ(ParseTrackItems(bytes), items);
}

// Each test gets its own TempDir and writes its files there.
class TrackFileOnDisk : public ::testing::Test {
protected:
    // A folder of its own: tests of this file run in parallel processes.
    zb::test::TempDir temp;
    // Declared after temp, so it is bound only once temp has been built.
    const std::filesystem::path& dir = temp.path();
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
};

TEST_F(TrackFileOnDisk, ReadsAGoodFile) {
    const auto items = testing::FinishableTrackItems();
    const TrackFileRead read = ReadTrackFile(Write("good.prd", EncodeTrackItems(items)));
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.items, items);
}

TEST_F(TrackFileOnDisk, MissingUnreadableAndDamagedFilesAreReportedWithoutRecords) {
    // A folder named like a track file must be reported as missing, as an absent file is.
    std::filesystem::create_directories(dir / "folder.prd");
    const struct {
        const char* what;
        std::filesystem::path file;
        const char* error;
    } cases[] = {
        {"missing", dir / "nothing.prd", "missing"},
        {"a folder", dir / "folder.prd", "missing"},
        {"absurd position", Write("far.prd", Block(0, 0, 1, 0, 0) + Block(5, 2'000'000'000, 20, 0, 1)), "damaged"},
        {"huge", Write("huge.prd", std::string((kMaxTrackRecords + 1) * kTrackBlockSize, '\0')), "damaged"},
    };
    for (const auto& c : cases) {
        const TrackFileRead read = ReadTrackFile(c.file);
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
        // A failed read carries no records, not even those read before the fault.
        EXPECT_TRUE(read.items.empty()) << c.what;
    }
}

TEST(TrackFault, AFinishableTrackPasses) {
    // 7 opponents plus the player make 8 cars for the fixture's 9 slots; the demonstration needs
    // 4.
    EXPECT_EQ(FindTrackFault(testing::FinishableTrackItems(), TrackUse::Race, 7), "");
    EXPECT_EQ(FindTrackFault(testing::FinishableTrackItems(), TrackUse::Demonstration, 4), "");
}

TEST(TrackFault, TracksThatCouldNeverBeFinishedAreRefused) {
    using namespace trackkind;
    using Items = std::vector<TTrackItem>;
    // Keeps every record of other kinds, and of the given kind only those keep accepts.
    auto without = [](int kind, auto keep) {
        Items items;
        for (const TTrackItem& item : testing::FinishableTrackItems())
            if (item.Kind != kind || keep(item)) items.push_back(item);
        return items;
    };
    auto with = [](std::initializer_list<TTrackItem> extra) {
        Items items = testing::FinishableTrackItems();
        items.insert(items.end(), extra);
        return items;
    };
    // Rewrites Param1 of the path points in order with the given marks; points beyond the list
    // keep theirs.
    auto remarked = [](std::initializer_list<int> marks) {
        Items items = testing::FinishableTrackItems();
        auto mark = marks.begin();
        for (TTrackItem& item : items)
            if (item.Kind == PathPoint && mark != marks.end()) item.Param1 = *mark++;
        return items;
    };
    const struct {
        const char* what;
        Items items;
        int opponents;
        const char* reason;
    } cases[] = {
        {"no path", without(PathPoint, [](auto&) { return false; }), 4, "no path points"},
        {"slot 6 missing for 5 opponents", without(StartSlot, [](auto& i) { return i.Param2 != 6; }), 5,
         "start position 6"},
        {"no finish line", without(FinishLine, [](auto&) { return false; }), 4, "no finish line"},
        {"two finish lines", with({{0, 0, FinishLine, 0, 0}}), 4, "more than one finish line"},
        {"two check lines", without(CheckLine, [](auto& i) { return i.Param2 != 2; }), 4, "fewer than three"},
        {"repeated line index", with({{0, 0, CheckLine, 0, 1}}), 4, "numbered 0 to 3"},
        {"line index gap", without(CheckLine, [](auto& i) { return i.Param2 != 0; }), 4, "fewer than three"},
        {"two marks", remarked({1, 0, 0, 2}), 4, "fewer than three marked"},
        {"mark 2 missing", remarked({1, 3, 4, 5}), 4, "mark 2"},
        {"mark beyond 303 is dropped", remarked({1, 304, 3, 4}), 4, "mark 2"},
        {"more cars than slots", testing::FinishableTrackItems(), 9, "more cars than start positions"},
    };
    for (const auto& c : cases) {
        const std::string fault = FindTrackFault(c.items, TrackUse::Race, c.opponents);
        EXPECT_NE(fault.find(c.reason), std::string::npos) << c.what << ": '" << fault << "'";
    }
    // Lines numbered 1..3: the player would wait for a line 0 that never comes.
    Items shifted = without(CheckLine, [](auto&) { return false; });
    for (int index : {1, 2, 3}) shifted.push_back({0, 0, CheckLine, 0, index});
    // Three lines must be numbered 0 to 2; 1, 2 and 3 leave index 0 unfilled.
    EXPECT_NE(FindTrackFault(shifted, TrackUse::Race, 4).find("numbered 0 to 2"), std::string::npos);
}

TEST(TrackFault, RecordsBeyondTheTablesDoNotCount) {
    using namespace trackkind;
    auto items = testing::FinishableTrackItems();
    std::erase_if(items, [](const TTrackItem& i) { return i.Kind == StartSlot && i.Param2 == 5; });
    // Slots 0 and 10 lie outside 1 to 9 and do not stand in for the removed slot 5.
    items.push_back({0, 0, StartSlot, 0, 0});
    items.push_back({0, 0, StartSlot, 0, 10});
    EXPECT_NE(FindTrackFault(items, TrackUse::Race, 4).find("start position 5"), std::string::npos);

    // Marks 2 and 3 come only after 255 other path points: the table has no room for them.
    std::vector<TTrackItem> crowded;
    for (const TTrackItem& item : testing::FinishableTrackItems())
        if (item.Kind != PathPoint) crowded.push_back(item);
    crowded.push_back({0, 0, PathPoint, 1, 1});
    // Point 1 and these 254 unmarked points make 255 path records, so the marks 2 and 3 that
    // follow are the 256th and 257th and are not counted.
    for (int i = 0; i < 254; ++i) crowded.push_back({0, i, PathPoint, 0, i + 2});
    crowded.push_back({0, 0, PathPoint, 2, 300});
    crowded.push_back({0, 0, PathPoint, 3, 301});
    EXPECT_NE(FindTrackFault(crowded, TrackUse::Race, 4).find("fewer than three marked"), std::string::npos);
}

TEST(TrackFault, TheDemonstrationNeedsOnlyAPathAndFourSlots) {
    using namespace trackkind;
    std::vector<TTrackItem> items{{10, 10, PathPoint, 0, 1}};
    for (int slot = 1; slot <= 3; ++slot) items.push_back({0, 0, StartSlot, 0, slot});
    // A demonstration ignores opponents here and still needs slots 1 to 4.
    EXPECT_NE(FindTrackFault(items, TrackUse::Demonstration, 0).find("start position 4"), std::string::npos);
    items.push_back({0, 0, StartSlot, 0, 4});
    EXPECT_EQ(FindTrackFault(items, TrackUse::Demonstration, 0), "");
}

TEST(BuiltTracks, EveryTrackFileLoadsAndCanBeFinished) {
    Catalogue catalogue;
    BuildTrackCatalogue(catalogue);
    const std::filesystem::path data = std::filesystem::path(ZB_BIN_DIR) / "Data";
    for (int i = 0; i <= catalogue.LastTrackIndex; ++i) {
        const TTrack& track = catalogue.Tracks[i];
        // The name is cut after its first backslash; with none, find gives npos and npos + 1 wraps
        // to 0, keeping the whole name.
        const std::string file = track.FileName.substr(track.FileName.find('\\') + 1);
        const TrackFileRead read = ReadTrackFile(data / file);
        ASSERT_TRUE(read.ok()) << file << ": " << read.error;
        // Each track must be finishable with its own catalogue opponent count.
        EXPECT_EQ(FindTrackFault(read.items, TrackUse::Race, track.Opponents), "") << track.Name;
    }
    const TrackFileRead demo = ReadTrackFile(data / "data1.prd");
    ASSERT_TRUE(demo.ok()) << demo.error;
    EXPECT_EQ(FindTrackFault(demo.items, TrackUse::Demonstration, 4), "");
    for (const TTrackItem& item : demo.items) {
        if (item.Kind != trackkind::PathPoint && item.Kind != trackkind::StartSlot) continue;
        // Demonstration path points and slots must lie strictly inside the 800x600 screen.
        EXPECT_TRUE(item.X > 0 && item.X < 800 && item.Y > 0 && item.Y < 600) << item.X << "," << item.Y;
    }
}

}  // namespace
}  // namespace zb
