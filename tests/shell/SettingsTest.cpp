// Settings and progress files: what survives a save and a load, what a damaged file does.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/TextFile.h"
#include "shell/Codec.h"
#include "shell/Settings.h"
#include "support/FileSizeLimit.h"
#include "support/HeadlessGame.h"

namespace zb {
namespace {

using test::HeadlessGame;

// Decodes every raw line but keeps the % filler, so the layout test can see how each value was
// padded.
std::vector<std::string> DecodedLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    const auto lines = ReadLines(file);
    for (const auto& line : lines.value()) out.push_back(DecodeLine(line));
    return out;
}

// Binary mode keeps each CR LF pair as written, for the line-ending checks.
std::string RawFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Encodes each value as a stored value and replaces the file. An ASSERT inside a void helper only
// returns from the helper; the calling test goes on.
void WriteCoded(const std::filesystem::path& file, const std::vector<std::string>& values) {
    std::vector<std::string> lines;
    for (const auto& v : values) lines.push_back(EncodeValue(v));
    ASSERT_TRUE(WriteLinesReplacing(file, lines));
}

// With no files, start-up must use the start values and must not create the settings file just by
// starting.
TEST(SettingsFiles, FirstStartWithoutFilesUsesStartValues) {
    HeadlessGame h;
    FormCreate(h.game);
    const Game& g = h.game;
    EXPECT_EQ(g.TracksUnlocked, 3);
    EXPECT_EQ(g.CarsUnlocked, 2);
    EXPECT_EQ(g.TargetScore, 300);
    EXPECT_EQ(g.Score, 0);
    EXPECT_TRUE(g.MusicOn);
    EXPECT_TRUE(g.SoundOn);
    EXPECT_FALSE(g.FullScreen);
    EXPECT_EQ(h.window.modeChanges, 0);
    for (int i = 0; i < 10; ++i) {
        // Default table: row i has rank i + 1 and score 1000 - 100 * i, so row 0 holds 1000 and
        // row 9 holds 100.
        EXPECT_EQ(g.ScoreTable[i].Rank, std::to_string(i + 1));
        EXPECT_EQ(g.ScoreTable[i].Name, "Anonymous");
        EXPECT_EQ(g.ScoreTable[i].Score, std::to_string(1000 - 100 * i));
    }
    // The unlock counts of 3 tracks and 2 cars must match the catalogue slots: only the first 3
    // and the first 2 are unlocked.
    for (int i = 0; i < kTrackSlots; ++i) EXPECT_EQ(g.catalogue.Tracks[i].Unlocked, i < 3) << i;
    for (int i = 0; i < kCarSlots; ++i) EXPECT_EQ(g.catalogue.Cars[i].Unlocked, i < 2) << i;
    EXPECT_FALSE(std::filesystem::exists(h.WorkFile(kSettingsFile)));
}

TEST(SettingsFiles, TextsRoundTripWithoutTheirFiller) {
    struct Case {
        std::string name, expected;
    };
    // Texts are padded with % on save and the filler is stripped on load. A name ending in %
    // therefore loses it: "Zed%%" comes back as "Zed" and "%%%" as empty.
    for (const Case& c : std::vector<Case>{{"Ann", "Ann"},
                                           {"Bobby", "Bobby"},
                                           {"Charlie", "Charlie"},
                                           {"Ten chars!", "Ten chars!"},
                                           {"Zed%%", "Zed"},
                                           {"%%%", ""},
                                           {"", ""}}) {
        HeadlessGame h;
        FormCreate(h.game);
        h.game.PlayerName = c.name;
        h.game.AddText = c.name;
        ASSERT_TRUE(SaveSettings(h.game));
        // SaveSettings strips the filler from the variable in memory too, not only from the file.
        EXPECT_EQ(h.game.PlayerName, c.expected) << "the variable loses its trailing %";

        HeadlessGame again;
        // A second game reads the file the first one wrote, so loading is tested apart from the
        // first game's memory.
        std::filesystem::copy_file(h.WorkFile(kSettingsFile), again.WorkFile(kSettingsFile));
        FormCreate(again.game);
        EXPECT_EQ(again.game.PlayerName, c.expected) << c.name;
        EXPECT_EQ(again.game.AddText, c.expected) << c.name;
    }
}

TEST(SettingsFiles, SettingsFileLayout) {
    HeadlessGame h;
    FormCreate(h.game);
    h.game.PlayerName = "Ann";
    h.game.MusicOn = false;
    ASSERT_TRUE(SaveSettings(h.game));

    const auto lines = DecodedLines(h.WorkFile(kSettingsFile));
    // Layout, as the overlong-line test also shows: fullscreen, music, sound, the add text, the
    // player name, then a name and a score for each of the ten table rows, 5 + 20 = 25 lines.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "false");
    EXPECT_EQ(lines[1], "false");
    // The sound switch decodes to a NUL character followed by "true", so the loader has to accept
    // that exact form.
    EXPECT_EQ(lines[2], std::string(1, '\0') + "true");
    // The add text is empty and is stored with no filler.
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Ann%%");
    EXPECT_EQ(lines[5], "Anonymous%");
    EXPECT_EQ(lines[6], "1000%");
    EXPECT_EQ(lines[24], "100%%");
    const std::string raw = RawFile(h.WorkFile(kSettingsFile));
    // Every line ends in CR LF, including the last, and no bare LF appears anywhere.
    EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
    EXPECT_EQ(std::count(raw.begin(), raw.end(), '\n'), std::count(raw.begin(), raw.end(), '\r'));
}

TEST(SettingsFiles, SwitchesRoundTrip) {
    // Both values are checked, so a loader that ignored the file and kept the defaults would fail
    // one of them.
    for (bool on : {false, true}) {
        HeadlessGame h;
        FormCreate(h.game);
        h.game.FullScreen = on;
        h.game.MusicOn = on;
        h.game.SoundOn = on;
        ASSERT_TRUE(SaveSettings(h.game));

        HeadlessGame again;
        std::filesystem::copy_file(h.WorkFile(kSettingsFile), again.WorkFile(kSettingsFile));
        FormCreate(again.game);
        EXPECT_EQ(again.game.FullScreen, on);
        // Loading fullscreen must also mark it applied and switch the window, not just set the
        // flag.
        EXPECT_EQ(again.game.FullScreenApplied, on);
        EXPECT_EQ(again.window.fullScreen, on);
        EXPECT_EQ(again.game.MusicOn, on);
        EXPECT_EQ(again.game.SoundOn, on);
    }
}

TEST(SettingsFiles, DamagedSettingsFileKeepsTheWindowAndTheDefaults) {
    struct Case {
        const char* what;
        std::vector<std::string> rawLines;
    };
    // Every damaged file must leave the defaults: fullscreen off with the window untouched, sound
    // and music on, and table row 3 as Anonymous with 700, which is 1000 - 3 * 100.
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"one blank line", {""}},
        {"garbage in line 1", {"!!!!", "xyz"}},
        {"line 1 decodes to plain 'true' text of another length", {EncodeLine("true%")}},
        {"coded 'tru'", {EncodeLine("tru")}},
    };
    for (const auto& c : cases) {
        HeadlessGame h;
        ASSERT_TRUE(WriteLinesReplacing(h.WorkFile(kSettingsFile), c.rawLines));
        FormCreate(h.game);
        EXPECT_FALSE(h.game.FullScreen) << c.what;
        EXPECT_FALSE(h.window.fullScreen) << c.what;
        EXPECT_TRUE(h.game.MusicOn) << c.what;
        EXPECT_TRUE(h.game.SoundOn) << c.what;
        EXPECT_EQ(h.game.ScoreTable[3].Name, "Anonymous") << c.what;
        EXPECT_EQ(h.game.ScoreTable[3].Score, "700") << c.what;
    }
}

TEST(SettingsFiles, OverlongLinesReadAsMissingValues) {
    HeadlessGame h;
    const std::string huge(5'000'000, 'Q');
    ASSERT_TRUE(WriteLinesReplacing(h.WorkFile(kSettingsFile), {EncodeLine("true"), EncodeLine("false"), huge,
                                                                 EncodeValue("Hi"), huge, EncodeValue("Max")}));
    FormCreate(h.game);
    EXPECT_TRUE(h.game.FullScreen);
    EXPECT_FALSE(h.game.MusicOn);
    EXPECT_TRUE(h.game.SoundOn);
    EXPECT_EQ(h.game.AddText, "Hi");
    EXPECT_EQ(h.game.PlayerName, "");
    EXPECT_EQ(h.game.ScoreTable[0].Name, "Max");
}

// An empty name and score in row 1 are not loaded as empty. The row keeps its start values,
// Anonymous and 900.
TEST(SettingsFiles, EmptyTableRowKeepsItsDefault) {
    HeadlessGame h;
    FormCreate(h.game);
    h.game.ScoreTable[0].Name = "Max";
    h.game.ScoreTable[0].Score = "5000";
    h.game.ScoreTable[1].Name = "";
    h.game.ScoreTable[1].Score = "";
    ASSERT_TRUE(SaveSettings(h.game));

    HeadlessGame again;
    std::filesystem::copy_file(h.WorkFile(kSettingsFile), again.WorkFile(kSettingsFile));
    FormCreate(again.game);
    EXPECT_EQ(again.game.ScoreTable[0].Name, "Max");
    EXPECT_EQ(again.game.ScoreTable[0].Score, "5000");
    EXPECT_EQ(again.game.ScoreTable[1].Name, "Anonymous");
    EXPECT_EQ(again.game.ScoreTable[1].Score, "900");
}

// Runs with a zero and a nonzero score. The zero score is written as "0%%%%", padded with filler,
// while 12345 needs none.
TEST(ProgressFile, RoundTripsEveryValue) {
    for (int score : {0, 12345}) {
        HeadlessGame h;
        FormCreate(h.game);
        h.game.Score = score;
        h.game.TracksUnlocked = 7;
        h.game.CarsUnlocked = 4;
        h.game.TargetScore = 2700;
        h.game.UnlockStage = 5;
        h.game.catalogue.Tracks[2].BestTime = TRaceTime{7, 41, 2};
        ASSERT_TRUE(SaveProgress(h.game));

        const auto lines = DecodedLines(h.WorkFile(kProgressFile));
        ASSERT_EQ(lines.size(), 80u);
        EXPECT_EQ(lines[0], score == 0 ? "0%%%%" : "12345");

        HeadlessGame again;
        std::filesystem::copy_file(h.WorkFile(kProgressFile), again.WorkFile(kProgressFile));
        FormCreate(again.game);
        const Game& g = again.game;
        EXPECT_EQ(g.Score, score);
        EXPECT_EQ(g.TracksUnlocked, 7);
        EXPECT_EQ(g.CarsUnlocked, 4);
        EXPECT_EQ(g.TargetScore, 2700);
        EXPECT_EQ(g.UnlockStage, 5);
        EXPECT_EQ(g.catalogue.Tracks[2].BestTime, (TRaceTime{7, 41, 2}));
        // Slot 3 was never given a time and reads back as kNoTime, while slot 20 reads back as a
        // zero time.
        EXPECT_EQ(g.catalogue.Tracks[3].BestTime, kNoTime);
        EXPECT_EQ(g.catalogue.Tracks[20].BestTime, (TRaceTime{0, 0, 0}));
        // TracksUnlocked 7 unlocks slots 0 to 6, and CarsUnlocked 4 unlocks car slots 0 to 3.
        EXPECT_TRUE(g.catalogue.Tracks[6].Unlocked);
        EXPECT_FALSE(g.catalogue.Tracks[7].Unlocked);
        EXPECT_TRUE(g.catalogue.Cars[3].Unlocked);
        EXPECT_FALSE(g.catalogue.Cars[4].Unlocked);
    }
}

// A progress file with valid values everywhere, then one line replaced.
std::vector<std::string> ProgressValues() {
    std::vector<std::string> v = {"500", "5", "3", "1200", "3"};
    for (int k = 0; k < kTrackSlots; ++k) {
        v.push_back("12");
        v.push_back("34");
        v.push_back("1");
    }
    return v;
}

TEST(ProgressFile, DamagedValuesFallBackToTheirStartValues) {
    struct Case {
        const char* what;
        int line;  // 1-based
        std::string value;
    };
    // The cases mark the accepted ranges: tracks 3 to 12, cars 2 to 5, stage 0 to 8, hundredths
    // below 100, seconds below 60, minutes up to 1000. Numbers with a sign, a blank or too many
    // digits are rejected.
    const std::vector<Case> cases = {
        {"score not a number", 1, "12a"},     {"negative score", 1, "-5"},
        {"huge score", 1, "99999999999"},     {"score with blank", 1, " 500"},
        {"tracks below 3", 2, "2"},           {"tracks above 12", 2, "13"},
        {"cars below 2", 3, "1"},             {"cars above 5", 3, "6"},
        {"negative target", 4, "-300"},       {"huge target", 4, "4294967296"},
        {"stage above 8", 5, "9"},            {"negative stage", 5, "-1"},
        {"empty", 2, ""},                     {"hundredths 100", 6, "100"},
        {"seconds 60", 7, "60"},              {"minutes 1001", 8, "1001"},
        {"negative minutes", 8, "-1"},
    };
    // Start values of the five counters, in file order: score 0, 3 tracks, 2 cars, target 300,
    // stage 0.
    const std::vector<int> starts = {0, 3, 2, 300, 0};
    for (const auto& c : cases) {
        auto values = ProgressValues();
        values[c.line - 1] = c.value;
        HeadlessGame h;
        WriteCoded(h.WorkFile(kProgressFile), values);
        FormCreate(h.game);
        const Game& g = h.game;
        const std::vector<int> got = {g.Score, g.TracksUnlocked, g.CarsUnlocked, g.TargetScore, g.UnlockStage};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(got[i], i == c.line - 1 ? starts[i] : std::stoi(values[i])) << c.what << " value " << i + 1;
        const TRaceTime firstBest = c.line >= 6 ? kNoTime : TRaceTime{12, 34, 1};
        EXPECT_EQ(g.catalogue.Tracks[0].BestTime, firstBest) << c.what;
        EXPECT_EQ(g.catalogue.Tracks[1].BestTime, (TRaceTime{12, 34, 1})) << c.what;
    }
}

// Empty, blank or garbage files must unlock no more than the start values.
TEST(ProgressFile, ShortOrGarbageFileNeverUnlocksAnything) {
    const std::vector<std::vector<std::string>> files = {
        {},
        {"", "", ""},
        {"QQQQQQQQ", "ZZZZZZZZZZZZZZZZ", "%%%%", "\x01\x02\xff"},
    };
    for (const auto& raw : files) {
        HeadlessGame h;
        ASSERT_TRUE(WriteLinesReplacing(h.WorkFile(kProgressFile), raw));
        FormCreate(h.game);
        EXPECT_EQ(h.game.TracksUnlocked, 3);
        EXPECT_EQ(h.game.CarsUnlocked, 2);
        EXPECT_EQ(h.game.Score, 0);
        EXPECT_EQ(h.game.TargetScore, 300);
        EXPECT_FALSE(h.game.catalogue.Tracks[3].Unlocked);
    }
    HeadlessGame shortFile;
    // A two-value file keeps those two and leaves everything after them at the start values; track
    // 0 then has no time.
    WriteCoded(shortFile.WorkFile(kProgressFile), {"800", "6"});
    FormCreate(shortFile.game);
    EXPECT_EQ(shortFile.game.Score, 800);
    EXPECT_EQ(shortFile.game.TracksUnlocked, 6);
    EXPECT_EQ(shortFile.game.CarsUnlocked, 2);
    EXPECT_EQ(shortFile.game.catalogue.Tracks[0].BestTime, kNoTime);
}

TEST(SettingsFiles, FailedWriteKeepsTheOldFileAndSaysWhichFile) {
    // Runs once for each file with its own save function, so both files must meet the same failure
    // rules.
    for (auto [fileName, save] : {std::pair{kSettingsFile, &SaveSettings}, std::pair{kProgressFile, &SaveProgress}}) {
        HeadlessGame h;
        FormCreate(h.game);
        h.game.PlayerName = "Old";
        ASSERT_TRUE(save(h.game));
        const std::string before = RawFile(h.WorkFile(fileName));

        h.game.PlayerName = "New";
        h.game.Score = 999;
        {
            // The limit makes the save fail once the file would exceed 8 bytes. It lasts only for
            // this block, so the reads below are unaffected.
            test::FileSizeLimit limit(8);
            EXPECT_FALSE(save(h.game));
        }
        // The failed save must leave the earlier file unchanged byte for byte and show exactly one
        // message that names the file.
        EXPECT_EQ(RawFile(h.WorkFile(fileName)), before);
        ASSERT_EQ(h.window.messages.size(), 1u);
        EXPECT_NE(h.window.messages[0].find(std::string(fileName)), std::string::npos) << h.window.messages[0];
    }
}

// AddScore clamps at kMaxScore. Adding 10 at 5 below the maximum ends at the maximum, and so does
// an addition of two billion.
TEST(SettingsFiles, ScoreNeverOverflows) {
    HeadlessGame h;
    h.game.Score = Game::kMaxScore - 5;
    h.game.AddScore(10);
    EXPECT_EQ(h.game.Score, Game::kMaxScore);
    h.game.AddScore(2'000'000'000);
    EXPECT_EQ(h.game.Score, Game::kMaxScore);
}

}  // namespace
}  // namespace zb
