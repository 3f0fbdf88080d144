// Record tables per track and their file, "Records.ini".
#include <gtest/gtest.h>

#include <fstream>

#include "support/FileSizeLimit.h"
#include "support/HelperProcess.h"
#include "support/TempDir.h"
#include "track/RecordsFile.h"

namespace zb {
namespace {

// Fixed car and date, so only the time and name vary between entries.
RecordEntry Entry(int hundredths, std::string name = "Ann") {
    return RecordEntry{hundredths, std::move(name), "Speeder", "2026-12-13"};
}

std::vector<int> Times(const RecordTable& table) {
    std::vector<int> times;
    for (const auto& e : table.entries()) times.push_back(e.hundredths);
    return times;
}

TEST(RecordTable, KeepsTheFiveBestAndPutsAnEqualTimeBehindTheOneAlreadyThere) {
    RecordTable table;
    struct Step {
        int time;
        int place;
    };
    // 400 goes second behind 300, and the second 300 goes behind the first. 600 fills place 5, and
    // 700 finds the table full of better times. 100 pushes 600 out, a new 600 would sit behind 500
    // and falls off, and 450 takes fifth from 500.
    const Step steps[] = {{500, 1}, {300, 1}, {400, 2}, {300, 2}, {600, 5}, {700, 0}, {100, 1}, {600, 0}, {450, 5}};
    for (const Step& s : steps) EXPECT_EQ(table.Insert(Entry(s.time, std::to_string(s.time))), s.place) << s.time;
    EXPECT_EQ(Times(table), (std::vector<int>{100, 300, 300, 400, 450}));
    EXPECT_EQ(table.Insert(Entry(kMaxRecordHundredths + 1)), 0) << "the race clock's 'no time yet' is no record";
    EXPECT_EQ(table.Insert(Entry(-1)), 0);
}

TEST(RecordsFile, WritesAndReadsBackEveryTableOfEveryTrack) {
    RecordBook book;
    TrackRecords& four = book["data4.prd"];
    // Names with inner, leading and trailing spaces, an empty name, a separator and a non-ASCII
    // letter all come back equal.
    four.Table(RaceMode::Race, RecordKind::RaceTime).Insert(Entry(6507, "Ann Lee"));
    four.Table(RaceMode::Race, RecordKind::RaceTime).Insert(Entry(7000, " spaced  "));
    four.Table(RaceMode::Race, RecordKind::LapTime).Insert(Entry(2011, "a | b"));
    four.Table(RaceMode::TimeTrial, RecordKind::RaceTime).Insert(Entry(123456, ""));
    four.Table(RaceMode::TimeTrial, RecordKind::LapTime).Insert(Entry(99, "Zoë"));
    book["my track.trk"].Table(RaceMode::TimeTrial, RecordKind::LapTime).Insert(Entry(1));
    const RecordBook back = ParseRecords(RecordsFileLines(book));
    for (const auto& [key, track] : book)
        for (size_t t = 0; t < track.tables.size(); ++t)
            EXPECT_EQ(back.at(key).tables[t].entries(), track.tables[t].entries()) << key << " table " << t;

    const std::vector<std::string> lines = RecordsFileLines(book);
    // Fields are time, car, date and name, with the time written as minutes:seconds:hundredths.
    // 6507 is written 1:05:07, and 123456, which is 1234.56 s, is written 20:34:56.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "race = 1:05:07 | Speeder | 2026-12-13 | Ann Lee"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "trial = 20:34:56 | Speeder | 2026-12-13 | "), lines.end());
}

TEST(RecordsFile, TextsThatWouldBreakALineAreTidiedWhenStored) {
    RecordTable table;
    table.Insert(RecordEntry{100, "new\r\nline" + std::string(60, 'x'), "Car | One\t", "2026-12-13"});
    // Tidying happens on Insert, so the stored entry is what the file writes and reads back.
    const RecordEntry& stored = table.entries().front();
    // Carriage return and line feed each become a space. The name is then cut to kRecordTextLength
    // characters: nine for "new  line" and the rest x.
    EXPECT_EQ(stored.name, "new  line" + std::string(kRecordTextLength - 9, 'x'));
    // The separator and the tab each become a space.
    EXPECT_EQ(stored.car, "Car   One ");
    RecordBook book;
    book["t.prd"].Table(RaceMode::Race, RecordKind::RaceTime) = table;
    EXPECT_EQ(ParseRecords(RecordsFileLines(book)).at("t.prd").tables[0].entries(), table.entries());
}

TEST(RecordsFile, DropsEveryDamagedLineAndKeepsTheGoodOnes) {
    const std::string good = "race = 1:05:07 | Speeder | 2026-12-13 | Ann";
    const std::string damaged[] = {
        "race = 1:5:07 | Speeder | 2026-12-13 | Ann",       // one-digit seconds
        "race = 1:65:07 | Speeder | 2026-12-13 | Ann",      // 65 seconds
        "race = 1000:00:00 | Speeder | 2026-12-13 | Ann",   // no time yet
        "race = -1:05:07 | Speeder | 2026-12-13 | Ann",
        "race = 1:05:07 | Speeder | 13.12.2026 | Ann",      // date in another form
        "race = 1:05:07 | | 2026-12-13 | Ann",              // no car
        "race = 1:05:07 | Speeder | 2026-12-13",            // no name field
        "race = 1:05:07 Speeder 2026-12-13 Ann",
        "lap = 1:05:07 | Speeder | 2026-12-13 | Ann",       // no such table
        "race 1:05:07 | Speeder | 2026-12-13 | Ann",
        "race = 1:05:07 | Speeder | 2026-12-13 | " + std::string(kRecordTextLength + 1, 'n'),
        std::string("race = 1:05:07 | Spe\x01" "der | 2026-12-13 | Ann"),
        "\x89PNG\x1a garbage = | | |",
    };
    for (const std::string& line : damaged) {
        // Each damaged line sits before the same good line in one track section. Only the good
        // time, 6507, may be read.
        const RecordBook book = ParseRecords({"[data2.prd]", line, good});
        ASSERT_EQ(book.count("data2.prd"), 1u) << line;
        EXPECT_EQ(Times(book.at("data2.prd").Table(RaceMode::Race, RecordKind::RaceTime)), (std::vector<int>{6507}))
            << line;
    }
    EXPECT_TRUE(ParseRecords({good, "[data2.prd]"}).at("data2.prd").tables[0].empty()) << "a record outside a track";
    EXPECT_TRUE(ParseRecords({"[data2.prd]", "[]", good}).at("data2.prd").tables[0].empty()) << "a track without a name";
    // More lines than a table holds: the best five stay.
    std::vector<std::string> many = {"[t]"};
    // Ten trial laps of 10 to 19 seconds, 1000 to 1900 hundredths. The table keeps the five best.
    for (int s = 10; s < 20; ++s) many.push_back("trial lap = 0:" + std::to_string(s) + ":00 | Speeder | 2026-12-13 | A");
    EXPECT_EQ(Times(ParseRecords(many).at("t").Table(RaceMode::TimeTrial, RecordKind::LapTime)),
              (std::vector<int>{1000, 1100, 1200, 1300, 1400}));
}

TEST(RecordsFile, ADamagedFileKeepsItsGoodLinesAndTheNextSaveWritesItClean) {
    test::TempDir dir;
    const auto file = dir.path() / kRecordsFile;
    {
        // CR LF line ends, 100000 bytes of 0xff and a cut-off last line surround one good record.
        std::ofstream out(file, std::ios::binary);
        out << "[data2.prd]\r\nrace = 1:05:07 | Speeder | 2026-12-13 | Ann\r\n" << std::string(100'000, '\xff')
            << "\r\nrace lap = 0:2";  // cut off while being written by hand
    }
    // A race of 6000 and a lap of 2000 both take place 1. The race table keeps the old 6507 as
    // second, so the good line survived the damage.
    const RecordsAdded added = AddRecords(file, "data2.prd", RaceMode::Race, Entry(6000, "Bo"), Entry(2000, "Bo"));
    EXPECT_TRUE(added.saved);
    EXPECT_EQ(added.racePlace, 1);
    EXPECT_EQ(added.lapPlace, 1);
    EXPECT_EQ(Times(added.track.Table(RaceMode::Race, RecordKind::RaceTime)), (std::vector<int>{6000, 6507}));
    const RecordBook back = LoadRecords(file);
    EXPECT_EQ(back.at("data2.prd").tables, added.track.tables);
    // A missing file reads as an empty book.
    EXPECT_TRUE(LoadRecords(dir.path() / "missing.ini").empty());
}

TEST(RecordsFile, AFailedSaveLeavesTheOldFileAndSaysSo) {
    test::TempDir dir;
    const auto file = dir.path() / kRecordsFile;
    // A first save with only a race time and no lap.
    ASSERT_TRUE(AddRecords(file, "data2.prd", RaceMode::Race, Entry(6507), std::nullopt).saved);
    const RecordBook before = LoadRecords(file);
    RecordsAdded added;
    {
        // With the size limit in place the save fails, and the file read back matches the one
        // before.
        test::FileSizeLimit limit(8);
        added = AddRecords(file, "data2.prd", RaceMode::Race, Entry(6000), std::nullopt);
    }
    EXPECT_FALSE(added.saved);
    EXPECT_EQ(added.racePlace, 1) << "the player still sees the place the race earned";
    EXPECT_EQ(LoadRecords(file).at("data2.prd").tables, before.at("data2.prd").tables);
    // A race that makes no table needs no save.
    for (int t = 1; t <= 5; ++t) AddRecords(file, "data2.prd", RaceMode::TimeTrial, Entry(t), std::nullopt);
    test::FileSizeLimit limit(8);
    EXPECT_TRUE(AddRecords(file, "data2.prd", RaceMode::TimeTrial, Entry(9), std::nullopt).saved);
}

TEST(RecordsFile, TwoGamesSavingAtOnceLoseNeitherGamesRecords) {
    test::TempDir dir;
    const auto file = dir.path() / kRecordsFile;
    // Each game saves 100 ever better times on the same track, interleaved with the other's,
    // and checks after each save that the file still holds it (exit code 3 when it does not).
    const pid_t a = test::StartHelper("zb_trial_writer", {"records", file.string(), "shared.prd", "10000", "2", "100", "A"});
    const pid_t b = test::StartHelper("zb_trial_writer", {"records", file.string(), "shared.prd", "10001", "2", "100", "B"});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(test::WaitForHelper(a), 0);
    EXPECT_EQ(test::WaitForHelper(b), 0);
    const RecordBook book = LoadRecords(file);
    ASSERT_EQ(book.count("shared.prd"), 1u);
    // The five best of all 200: the last ones each game saved.
    EXPECT_EQ(Times(book.at("shared.prd").Table(RaceMode::Race, RecordKind::RaceTime)),
              (std::vector<int>{9802, 9803, 9804, 9805, 9806}));
    EXPECT_EQ(Times(book.at("shared.prd").Table(RaceMode::Race, RecordKind::LapTime)),
              (std::vector<int>{9802, 9803, 9804, 9805, 9806}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Records.ini.lock")) << "the lock leaves nothing behind";
}

}  // namespace
}  // namespace zb
