/*
 * Writes track files and a best-times file into the work folder before h.Start, then checks what
 * the catalogue holds after start. A closed loop with a start line is unlocked and has a 256 by
 * 224 preview. A single open row with no start line stays locked, still gets a picture different
 * from the loop's, and has an error that begins with its file name. The catalogue's last built-in
 * track index stays 11. In the best-times file "1:05:07" gives TRaceTime{7, 5, 1}, the damaged
 * line is ignored, and a track with no entry gets kNoTime.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/HeadlessGame.h"
#include "track/BestTimesFile.h"
#include "track/CustomTracks.h"

namespace zb {
namespace {

TEST(CustomTrackStart, ThePlayersTracksAreCompiledAtStartEachWithAPreview) {
    test::HeadlessGame h;
    std::filesystem::create_directory(h.WorkFile(kCustomTrackFolder));
    std::ofstream(h.WorkFile("Tracks/loop.trk")) << "grid\nF---7\n|...|\nL---J\nend\nstart 2 0 right\n";
    std::ofstream(h.WorkFile("Tracks/zigzag.trk")) << "grid\nF---7\nend\n";
    h.Start();

    const Catalogue& catalogue = h.game.catalogue;
    ASSERT_EQ(catalogue.CustomTracks.size(), 2u);
    const TTrack& loop = catalogue.CustomTracks[0].track;
    EXPECT_TRUE(loop.Unlocked);
    const Picture* preview = h.game.OmegaImageList1.find(loop.Picture);
    ASSERT_NE(preview, nullptr) << loop.Picture;
    EXPECT_EQ(preview->tileWidth, 256);
    EXPECT_EQ(preview->tileHeight, 224);

    const CustomTrack& zigzag = catalogue.CustomTracks[1];
    EXPECT_FALSE(zigzag.track.Unlocked);
    EXPECT_NE(h.game.OmegaImageList1.find(zigzag.track.Picture), nullptr) << "a stand-in";
    EXPECT_NE(zigzag.track.Picture, loop.Picture);
    EXPECT_EQ(zigzag.error.rfind("zigzag.trk:", 0), 0u) << zigzag.error;
    EXPECT_EQ(catalogue.LastTrackIndex, 11) << "the catalogue's own tracks are unchanged";
}

// A player's track keeps its best time from one game to the next, in a file of its own.
TEST(CustomTrackStart, APlayersTrackStartsWithItsSavedBestTime) {
    test::HeadlessGame h;
    std::filesystem::create_directory(h.WorkFile(kCustomTrackFolder));
    std::ofstream(h.WorkFile("Tracks/loop.trk")) << "grid\nF---7\n|...|\nL---J\nend\nstart 2 0 right\n";
    std::ofstream(h.WorkFile("Tracks/new.trk")) << "grid\nF---7\n|...|\nL---J\nend\nstart 2 0 right\n";
    std::ofstream(h.WorkFile(kBestTimesFile)) << "loop.trk = 1:05:07\r\ndamaged\r\n";
    h.Start();

    const Catalogue& catalogue = h.game.catalogue;
    ASSERT_EQ(catalogue.CustomTracks.size(), 2u);
    EXPECT_EQ(catalogue.CustomTracks[0].track.BestTime, (TRaceTime{7, 5, 1}));
    EXPECT_EQ(catalogue.CustomTracks[1].track.BestTime, kNoTime);
}

}  // namespace
}  // namespace zb
