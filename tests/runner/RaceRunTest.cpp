// The race runner's failures: each is told and ends in a non-zero exit code.
#include <gtest/gtest.h>

#include <sstream>

#include "RaceRun.h"
#include "support/TempDir.h"

namespace zb {
namespace {

// Holds the exit code and everything the run wrote to each stream.
struct Outcome {
    int code = 0;
    std::string out, err;
};

// A parse error here would make the run meaningless, so it is checked first. The data root points
// at the built data so the race can load its track.
Outcome RunRace(const std::vector<std::string_view>& args) {
    ParsedCommand parsed = ParseRaceCommand(args);
    EXPECT_EQ(parsed.error, "");
    parsed.command.race.dataRoot = ZB_BIN_DIR;
    std::ostringstream out, err;
    const int code = RunRaceCommand(parsed.command, out, err);
    return {code, out.str(), err.str()};
}

TEST(RaceRun, RefusesAnInputThatIsNoRecordingFile) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    // A directory and a device that never ends are both refused. The error names the input, and
    // nothing appears on standard output.
    for (const std::string_view input : {std::string_view(folder), std::string_view("/dev/zero")}) {
        const Outcome o = RunRace({"--input", input, "--max-frames", "10"});
        EXPECT_EQ(o.code, 1) << input;
        EXPECT_NE(o.err.find(std::string(input)), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "") << "no race was run";
    }
}

// A snapshot path inside a folder that does not exist fails the run. The same snapshot written to
// an existing folder succeeds, and the file appears.
TEST(RaceRun, SnapshotThatCannotBeWrittenFailsTheRun) {
    test::TempDir dir;
    const std::string shot = (dir.path() / "no-such-folder" / "shot.png").string();
    const Outcome o = RunRace({"--driver", "none", "--max-frames", "3", "--snapshot", "1", shot});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(shot), std::string::npos) << o.err;

    const std::string written = (dir.path() / "shot.png").string();
    const Outcome fine = RunRace({"--driver", "none", "--max-frames", "3", "--snapshot", "1", written});
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_TRUE(std::filesystem::exists(written));
}

}  // namespace
}  // namespace zb
