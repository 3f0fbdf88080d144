/*
 * Checks `ParseRaceCommand`, which reads command-line words into a `ParsedCommand`. Its `error` is
 * empty on success, and its `command` holds the race options together with the trace file, the
 * input file and the snapshots. Snapshots are kept as a map from frame number to output path.
 * Options that are not given stay unset, so the catalogue decides laps and opponents.
 */
#include <gtest/gtest.h>

#include "RaceOptions.h"

namespace zb {
namespace {

TEST(RaceCommand, ReadsAWholeLine) {
    const ParsedCommand p =
        ParseRaceCommand({"--track", "7", "--car", "3", "--laps", "2", "--opponents", "5", "--seed", "42", "--driver",
                          "none", "--difficulty", "hard", "--trace", "t.csv", "--snapshot", "300", "a.png", "--snapshot", "0", "b.png"});
    ASSERT_EQ(p.error, "");
    const HeadlessRaceOptions& r = p.command.race;
    EXPECT_EQ(r.track, 7);
    EXPECT_EQ(r.car, 3);
    EXPECT_EQ(r.laps, 2);
    EXPECT_EQ(r.opponents, 5);
    EXPECT_EQ(r.seed, 42u);
    EXPECT_EQ(r.driver, RaceDriver::Nobody);
    EXPECT_EQ(r.difficulty, Difficulty::Hard);
    EXPECT_EQ(p.command.traceFile, "t.csv");
    EXPECT_EQ(p.command.snapshots, (std::map<int, std::filesystem::path>{{0, "b.png"}, {300, "a.png"}}));
}

TEST(RaceCommand, DefaultsLeaveLapsAndFieldToTheCatalogueAndTheComputerDriving) {
    const ParsedCommand p = ParseRaceCommand({});
    ASSERT_EQ(p.error, "");
    // With no `--laps` or `--opponents`, these optionals stay empty.
    EXPECT_FALSE(p.command.race.laps);
    EXPECT_FALSE(p.command.race.opponents);
    EXPECT_EQ(p.command.race.driver, RaceDriver::Computer);
    EXPECT_EQ(p.command.race.difficulty, Difficulty::Normal);
}

TEST(RaceCommand, AnInputFileMakesTheRaceAReplay) {
    // `--input` alone switches the driver to the recording.
    const ParsedCommand p = ParseRaceCommand({"--input", "drive.txt"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.command.race.driver, RaceDriver::Recording);
    EXPECT_EQ(p.command.inputFile, "drive.txt");
}

TEST(RaceCommand, RejectsWhatItCannotRun) {
    // An input file together with an explicit driver is refused, because each one chooses who
    // drives.
    const std::vector<std::vector<std::string_view>> bad{
        {"--track"},                                   // value missing
        {"--track", "seven"},                          // not a number
        {"--laps", "3x"},                              // trailing garbage
        {"--seed", "-1"},                              // seeds are not negative
        {"--driver", "human"},                         // no such driver
        {"--difficulty", "Hard"},                      // levels are written in lower case
        {"--input", "a.txt", "--driver", "computer"},  // two drivers
        {"--snapshot", "10"},                          // file missing
        {"--snapshot", "-1", "a.png"},                 // before the race
        {"--fast"},
    };
    // Only the first word is printed, which is enough to tell the cases apart.
    for (const auto& args : bad) EXPECT_NE(ParseRaceCommand(args).error, "") << args.front();
}

}  // namespace
}  // namespace zb
