/*
 * Tests how player track sources are read from a folder. They check the listing in name order with
 * an error kept for each file, the size and count limits, that the README's example compiles and
 * can be raced, and how the track index moves from the built-in tracks on to the player's tracks.
 * Write and ReadText work in binary mode, so bytes on disk match the strings exactly.
 */
#include "track/CustomTracks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"
#include "track/TrackCompiler.h"

namespace zb {
namespace {

// A three-lap track with six opponents, whose grid draws a closed rectangle of road.
const char* const kLoop = R"(laps 3
opponents 6
grid
F---7
|...|
L---J
end
start 2 0 right
)";

// Line 4 runs into grass.
const char* const kBroken = "laps 2\ngrid\nF---7\n|...|\nL--.J\nend\nstart 2 0 right\n";

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CustomTracks, ListsEverySourceOfTheFolderInNameOrderWithItsFault) {
    test::TempDir dir;
    Write(dir.path() / "b-broken.trk", kBroken);
    Write(dir.path() / "a-loop.trk", kLoop);
    Write(dir.path() / "notes.txt", "not a track");
    std::filesystem::create_directory(dir.path() / "folder.trk");

    const auto tracks = LoadCustomTracks(dir.path());
    ASSERT_EQ(tracks.size(), 2u);

    const CustomTrack& loop = tracks[0];
    EXPECT_EQ(loop.error, "");
    EXPECT_EQ(loop.track.Name, "a-loop");
    EXPECT_EQ(loop.track.FileName, "Tracks\\a-loop.trk");
    EXPECT_TRUE(loop.track.Unlocked);
    EXPECT_EQ(loop.track.Laps, 3);
    EXPECT_EQ(loop.track.Opponents, 6);
    EXPECT_EQ(loop.track.PlacePoints, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(loop.track.BestTime.Minutes, kNoTimeMinutes);
    EXPECT_FALSE(loop.track.LengthText.empty());
    EXPECT_EQ(FindTrackFault(loop.items, TrackUse::Race, 6), "");

    const CustomTrack& broken = tracks[1];
    EXPECT_EQ(broken.track.Name, "b-broken");
    EXPECT_FALSE(broken.track.Unlocked);
    EXPECT_TRUE(broken.items.empty());
    EXPECT_EQ(broken.error.rfind("b-broken.trk:5: ", 0), 0u) << broken.error;
    EXPECT_NE(broken.error.find("runs into grass"), std::string::npos) << broken.error;
}

TEST(CustomTracks, AMissingFolderListsNothing) {
    test::TempDir dir;
    EXPECT_TRUE(LoadCustomTracks(dir.path() / "Tracks").empty());
}

TEST(CustomTracks, BoundsWhatIsRead) {
    test::TempDir dir;
    // This file is one byte over the size limit.
    Write(dir.path() / "huge.trk", std::string(tracks::kMaxTrackSourceBytes + 1, '#'));
    const CustomTrack huge = LoadCustomTrack(dir.path() / "huge.trk");
    EXPECT_FALSE(huge.track.Unlocked);
    EXPECT_EQ(huge.error, "huge.trk: the file is larger than 64 KB");

    // This device never ends, so loading it has to stop with an error.
    EXPECT_NE(LoadCustomTrack("/dev/zero").error, "");

    // Writes kMaxCustomTracks + 1 sources named t00, t01 and so on, zero-padded below 10 so that
    // name order matches number order. Together with huge.trk there is one source too many for the
    // cap twice over. The list keeps huge first, because 'h' sorts before 't', and ends at
    // t(kMaxCustomTracks - 2).
    for (std::size_t i = 0; i <= kMaxCustomTracks; ++i)
        Write(dir.path() / ("t" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".trk"), kLoop);
    const auto tracks = LoadCustomTracks(dir.path());
    ASSERT_EQ(tracks.size(), kMaxCustomTracks);
    EXPECT_EQ(tracks.front().track.Name, "huge");
    EXPECT_EQ(tracks.back().track.Name, "t" + std::to_string(kMaxCustomTracks - 2));
}

TEST(CustomTracks, TheExampleOfTheReadmeIsARaceableTrack) {
    // ZB_SOURCE_DIR is supplied from outside this file and names the source tree.
    const std::filesystem::path example = std::filesystem::path(ZB_SOURCE_DIR) / "docs/example-track.trk";
    const CustomTrack track = LoadCustomTrack(example);
    EXPECT_EQ(track.error, "");
    EXPECT_TRUE(track.track.Unlocked);
    // The README has to contain the example file's exact bytes.
    EXPECT_NE(ReadText(std::filesystem::path(ZB_SOURCE_DIR) / "README.md").find(ReadText(example)), std::string::npos)
        << "the README shows docs/example-track.trk as it is";
}

TEST(CustomTracks, TheChoiceStepsOnFromTheCatalogueToThePlayersTracks) {
    Catalogue catalogue;
    BuildTrackCatalogue(catalogue);
    // Two custom tracks are added, and only the second one gets a name.
    catalogue.CustomTracks.resize(2);
    catalogue.CustomTracks[1].track.Name = "mine";
    // Indices 0 to 11 are the twelve built-in tracks, followed by the two custom tracks at 12 and
    // 13.
    EXPECT_EQ(LastListedTrackIndex(catalogue), 13);

    catalogue.TrackIndex = 11;
    EXPECT_EQ(SelectedTrack(catalogue).Name, "Track 12");
    EXPECT_EQ(SelectedCustomTrack(catalogue), nullptr);
    catalogue.TrackIndex = 13;
    // Index 13 maps to CustomTracks[13 - 12], which is CustomTracks[1].
    EXPECT_EQ(SelectedTrack(catalogue).Name, "mine");
    EXPECT_EQ(SelectedCustomTrack(catalogue), &catalogue.CustomTracks[1]);
}

}  // namespace
}  // namespace zb
