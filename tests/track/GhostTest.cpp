// The ghost of a time trial: recording the best lap, playing it back with the gaps, its file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "support/HelperProcess.h"
#include "support/TempDir.h"
#include "track/GhostFile.h"
#include "track/GhostRun.h"

namespace zb {
namespace {

// Turns a frame count into race-clock hundredths at 90 frames per second, rounding down. Frame 110
// gives 11000 / 90 = 122, and frame 190 gives 211.
int ClockAt(int frame) { return frame * 100 / 90; }
// Gives every frame a different car pose, so an equality check shows exactly which frame was kept.
GhostFrame CarAt(int frame) {
    return GhostFrame{float(frame) + 0.25f, -float(frame), float(frame % 360), uint8_t(frame % 3)};
}

// A made-up race of three check lines: counted crossings of the finish line at given frames
// (the last one finishes), check lines touched at given frames.
struct ScriptedRace {
    std::vector<int> crossings;
    std::vector<std::pair<int, int>> touches;  // frame, line

    LapProgress At(int frame) const {
        const int crossed = static_cast<int>(std::count_if(crossings.begin(), crossings.end(), [&](int c) { return c <= frame; }));
        const bool finished = crossed == static_cast<int>(crossings.size());
        int next = 0;
        for (const auto& [f, line] : touches)
            if (f <= frame) next = (line + 1) % 3;
        return LapProgress{finished ? crossed - 1 : crossed, finished, ClockAt(frame), next};
    }
};

// The 80-frame second lap wins. Its poses run from frame 110 to 189, its check lines at 130, 150
// and 190 are measured from 110, and its length is 211 - 122 = 89 hundredths.
TEST(GhostRecorder, KeepsTheFastestLapFromItsCrossingToTheFrameBeforeTheNext) {
    // Laps of 100, 80 and 110 frames; the check line touched on the frame of a crossing
    // still belongs to the lap that ends there.
    const ScriptedRace race{{10, 110, 190, 300}, {{50, 0}, {80, 1}, {100, 2}, {130, 0}, {150, 1}, {190, 2}, {230, 0}}};
    GhostRecorder recorder;
    // Frames keep coming past the finish at 300. The finished last lap of 110 frames is slower and
    // does not replace the best.
    for (int frame = 0; frame < 400; ++frame) recorder.Observe(race.At(frame), CarAt(frame));
    ASSERT_TRUE(recorder.best());
    const GhostLap& best = *recorder.best();
    EXPECT_EQ(best.lapHundredths, ClockAt(190) - ClockAt(110));
    EXPECT_EQ(best.splits,
              (std::vector<int>{ClockAt(130) - ClockAt(110), ClockAt(150) - ClockAt(110), ClockAt(190) - ClockAt(110)}));
    ASSERT_EQ(best.frames.size(), 80u);
    EXPECT_EQ(best.frames.front(), CarAt(110));
    EXPECT_EQ(best.frames.back(), CarAt(189));
}

TEST(GhostRecorder, KeepsNoLapBeforeOneIsCompleteAndNoneTooLongToSave) {
    GhostRecorder unfinished;
    // The second crossing lies far beyond the 500 frames observed, so no lap ever completes.
    const ScriptedRace oneCrossing{{10, 100000}, {}};
    for (int frame = 0; frame < 500; ++frame) unfinished.Observe(oneCrossing.At(frame), CarAt(frame));
    EXPECT_FALSE(unfinished.best());

    GhostRecorder slow;
    const int overLong = static_cast<int>(kMaxGhostFrames) + 1;
    // A first lap one frame longer than kMaxGhostFrames, then a 100-frame lap. The loop stops on
    // the finishing frame.
    const ScriptedRace race{{1, 1 + overLong, 1 + overLong + 100}, {}};
    for (int frame = 0; frame <= overLong + 101; ++frame) slow.Observe(race.At(frame), CarAt(frame));
    ASSERT_TRUE(slow.best());
    EXPECT_EQ(slow.best()->frames.size(), 100u) << "the overlong first lap is not the ghost, however it compares";
}

TEST(GhostPlayback, ShowsTheGhostsFrameAsFarIntoItsLapAsThePlayerIs) {
    GhostLap ghost;
    // Poses are offset by 1000, so a shown pose tells its index in the ghost lap.
    for (int i = 0; i < 50; ++i) ghost.frames.push_back(CarAt(1000 + i));
    ghost.lapHundredths = 55;
    GhostPlayback playback(ghost);
    // Laps of 70 frames (the ghost is home first) and 40 frames (the player is).
    const ScriptedRace race{{10, 80, 120}, {}};
    for (int frame = 0; frame < 200; ++frame) {
        const std::optional<GhostFrame> shown = playback.Observe(race.At(frame));
        std::optional<GhostFrame> expected;
        // In each lap the ghost's pose at the same frame count into its lap is shown, and nothing
        // once its 50 frames run out. Nothing is shown before the first crossing or after the
        // finish at 120.
        if (frame >= 10 && frame < 60) expected = CarAt(1000 + frame - 10);
        if (frame >= 80 && frame < 120) expected = CarAt(1000 + frame - 80);
        EXPECT_EQ(shown, expected) << "frame " << frame;
    }
}

// A gap appears when the next check line moves on and when the lap count rises. It is the player's
// time into the lap minus the ghost's split or lap time.
TEST(GhostPlayback, GivesTheGapAtEachCheckLineAndLapEndForAWhile) {
    GhostLap ghost{300, {100, 200, kNoSplit}, {CarAt(0)}};
    GhostPlayback playback(ghost);
    playback.Observe({0, false, 0, 0});
    playback.Observe({1, false, 10, 0});  // the lap begins at 0:00:10
    EXPECT_FALSE(playback.gap());
    playback.Observe({1, false, 100, 1});  // line 0 at 0.90 into the lap, the ghost at 1.00
    EXPECT_EQ(playback.gap(), -10);
    // Together with the observation above, this makes kGapShownFrames frames with the gap still
    // shown. The next observation clears it.
    for (int i = 1; i < kGapShownFrames; ++i) playback.Observe({1, false, 100 + i, 1});
    EXPECT_EQ(playback.gap(), -10);
    playback.Observe({1, false, 500, 1});
    EXPECT_FALSE(playback.gap()) << "shown for " << kGapShownFrames << " frames";
    playback.Observe({1, false, 600, 2});  // line 1 at 5.90
    // 590 hundredths into the lap against the ghost's 200.
    EXPECT_EQ(playback.gap(), 390);
    playback.Observe({1, false, 610, 0});  // the ghost never touched line 2: the gap stays
    EXPECT_EQ(playback.gap(), 390);
    playback.Observe({2, false, 630, 0});  // lap of 6.20 against 3.00
    EXPECT_EQ(playback.gap(), 320);
}

// A sign is always written, and zero counts as plus. From a minute up the minutes come first: 6235
// is 62.35 s, shown +1:02.35, and -12345 is 123.45 s, shown -2:03.45.
TEST(GhostPlayback, GapTextHasItsSignAndHundredths) {
    const std::pair<int, const char*> cases[] = {{-42, "-0.42"}, {17, "+0.17"},     {0, "+0.00"},
                                                 {5999, "+59.99"}, {6235, "+1:02.35"}, {-12345, "-2:03.45"}};
    for (const auto& [gap, text] : cases) EXPECT_EQ(GapText(gap), text);
}

const GhostId kId{"data4.prd", 1, 0x1234'5678'9abc'def0ull};

// Five hundred frames, including negative zero, the smallest denormal and a huge negative heading,
// plus a missing middle split. Decoding has to return all of them exactly.
GhostLap SomeLap() {
    GhostLap lap{4321, {1000, kNoSplit, 3000}, {}};
    for (int i = 0; i < 500; ++i) lap.frames.push_back(CarAt(i));
    lap.frames[7].x = -0.0f;
    lap.frames[8].y = std::numeric_limits<float>::denorm_min();
    lap.frames[9].heading = -1e30f;
    return lap;
}

// The bytes with their check sum made right again, as a careful forger would.
std::string Resigned(std::string bytes) {
    const std::string body = bytes.substr(0, bytes.size() - 8);
    const uint64_t print = Fingerprint(body);
    for (int i = 0; i < 8; ++i) bytes[body.size() + i] = static_cast<char>(print >> (8 * i) & 0xff);
    return bytes;
}

TEST(GhostFile, ALapComesBackBitForBit) {
    const GhostLap lap = SomeLap();
    const std::string bytes = EncodeGhost(kId, lap);
    const GhostRead read = DecodeGhost(bytes, kId);
    ASSERT_TRUE(read.lap) << read.error;
    EXPECT_EQ(*read.lap, lap);
    EXPECT_TRUE(std::signbit(read.lap->frames[7].x));
    // For 500 frames this keeps the file under 6600 bytes, 13 a frame, the size of three floats
    // and one byte.
    EXPECT_LT(bytes.size(), 100 + 13 * lap.frames.size());
}

TEST(GhostFile, DamagedForeignAndStrangeFilesAreRefusedWithTheirReason) {
    const std::string good = EncodeGhost(kId, SomeLap());
    GhostLap notANumber = SomeLap();
    notANumber.frames[3].y = std::nanf("");
    GhostLap lateSplit = SomeLap();
    lateSplit.splits[0] = lateSplit.lapHundredths + 1;
    GhostLap noFrames = SomeLap();
    noFrames.frames.clear();
    std::string flipped = good;
    // One bit in the middle, left unsigned, so the check sum catches it.
    flipped[good.size() / 2] ^= 0x10;
    std::string newer = good;
    // Byte 7 is changed and the file re-signed, so the refusal must come from the version check,
    // not the check sum.
    newer[7] = 2;
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"cut by a byte", good.substr(0, good.size() - 1), "check sum"},
        {"cut after the name", good.substr(0, 8), "cut short"},
        {"a bit flipped", flipped, "check sum"},
        {"a picture container", "PK\x03\x04" + good, "not a ghost"},
        {"empty", "", "not a ghost"},
        {"a newer game's", Resigned(newer), "another version of the game"},
        {"another track's", EncodeGhost({"data5.prd", kId.car, kId.trackPrint}, SomeLap()), "another track or car"},
        {"another car's", EncodeGhost({kId.trackKey, 2, kId.trackPrint}, SomeLap()), "another track or car"},
        {"an older track's", EncodeGhost({kId.trackKey, kId.car, 99}, SomeLap()), "earlier version of the track"},
        {"not a number", EncodeGhost(kId, notANumber), "not a number"},
        {"a check line after the lap", EncodeGhost(kId, lateSplit), "impossible"},
        {"no frames", EncodeGhost(kId, noFrames), "sizes"},
        {"frames added", Resigned(good.substr(0, good.size() - 8) + std::string(13, '\0') + "12345678"), "sizes"},
        {"huge", std::string(kMaxGhostFileBytes + 1, 'Z'), "larger"},
    };
    // Each file must give no lap and an error containing the case's reason.
    for (const auto& c : cases) {
        const GhostRead read = DecodeGhost(c.bytes, kId);
        EXPECT_FALSE(read.lap) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(GhostFile, AnUnusableFileIsPassedOverWithANoteAndReplacedByTheNextLap) {
    test::TempDir dir;
    std::ostringstream notes;
    EXPECT_FALSE(LoadGhost(dir.path(), kId, notes));
    EXPECT_EQ(notes.str(), "") << "no ghost yet is nothing to tell";

    const auto file = GhostPath(dir.path(), kId);
    // Car 1 is written as car2 in the file name, inside a Ghosts folder.
    EXPECT_EQ(file, dir.path() / "Ghosts" / "data4.prd-car2.ghost");
    std::filesystem::create_directories(file.parent_path());
    // Only the first 300 bytes of a good file, so it reads as damaged and is named in the note.
    std::ofstream(file, std::ios::binary) << EncodeGhost(kId, SomeLap()).substr(0, 300);
    EXPECT_FALSE(LoadGhost(dir.path(), kId, notes));
    EXPECT_NE(notes.str().find("data4.prd-car2.ghost ignored: damaged"), std::string::npos) << notes.str();

    GhostLap lap = SomeLap();
    EXPECT_EQ(SaveGhostIfFaster(dir.path(), kId, lap, notes), GhostSave::Saved);
    EXPECT_EQ(LoadGhost(dir.path(), kId, notes), lap);
    GhostLap slower = lap;
    slower.lapHundredths += 1;
    // A lap one hundredth slower does not replace the saved one, and neither does an equal lap.
    // One hundredth faster does.
    EXPECT_EQ(SaveGhostIfFaster(dir.path(), kId, slower, notes), GhostSave::KeptFaster);
    EXPECT_EQ(SaveGhostIfFaster(dir.path(), kId, lap, notes), GhostSave::KeptFaster) << "an equal lap keeps the first";
    GhostLap faster = lap;
    faster.lapHundredths -= 1;
    EXPECT_EQ(SaveGhostIfFaster(dir.path(), kId, faster, notes), GhostSave::Saved);
    EXPECT_EQ(LoadGhost(dir.path(), kId, notes), faster);

    // Names that are no file names stay inside the ghost folder.
    EXPECT_EQ(GhostPath(dir.path(), {"../x/y.trk", 0, 0}), dir.path() / "Ghosts" / "_.._x_y.trk-car1.ghost");
}

// The helpers' laps fall by 2 hundredths from 10000 and from 10001 over 100 saves each. The
// fastest of all is 10000 - 2 × 99 = 9802, the first helper's last.
TEST(GhostFile, TwoGamesSavingAtOnceKeepTheFasterGhost) {
    test::TempDir dir;
    // Each game saves ever faster laps, interleaved with the other's, and checks after each save
    // that the file holds that lap or a faster one (exit code 3 when it does not).
    const pid_t a = test::StartHelper("zb_trial_writer", {"ghost", dir.path().string(), "data4.prd", "10000", "2", "100"});
    const pid_t b = test::StartHelper("zb_trial_writer", {"ghost", dir.path().string(), "data4.prd", "10001", "2", "100"});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(test::WaitForHelper(a), 0);
    EXPECT_EQ(test::WaitForHelper(b), 0);
    std::ostringstream notes;
    const auto ghost = LoadGhost(dir.path(), GhostId{"data4.prd", 0, 7}, notes);
    ASSERT_TRUE(ghost) << notes.str();
    EXPECT_EQ(ghost->lapHundredths, 9802);
    // The lock leaves nothing behind: the folder holds the ghost alone.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "Ghosts"))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"data4.prd-car1.ghost"});
}

}  // namespace
}  // namespace zb
