// The players' own tracks on the track choice page, after the twelve of the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "menus/TrackChoicePage.h"
#include "menus/TMenuScreen.h"
#include "platform/Keys.h"
#include "support/HeadlessGame.h"
#include "track/CustomTracks.h"

namespace zb {
namespace {

// Fixture: writes one valid and one broken track file into the work folder before Start, so the
// game finds both when it loads, then opens the track choice page and steps 30 frames before each
// test runs.
struct CustomTrackChoice : ::testing::Test {
    void SetUp() override {
        std::filesystem::create_directory(h.WorkFile(kCustomTrackFolder));
        // The test expects this track at index 12 and zz-broken at index 13 (CustomTracks[0] and
        // [1]), so both files must exist before h.Start().
        std::ofstream(h.WorkFile("Tracks/loop.trk")) << "laps 3\nopponents 6\ngrid\nF---7\n|...|\nL---J\nend\nstart 2 0 right\n";
        // Line 5 runs into grass.
        std::ofstream(h.WorkFile("Tracks/zz-broken.trk")) << "laps 2\ngrid\nF---7\n|...|\nL--.J\nend\nstart 2 0 right\n";
        h.Start();
        h.game.screens.GoTo(gsChooseTrack);
        h.runner.Step(30);
    }
    // Steps one frame so the key acts, clears the captured texts, then steps again so the texts
    // hold only what the page drew after the change.
    void Press(int key) {
        h.runner.PressKey(key);
        h.runner.Step(1);
        h.canvas.texts.clear();
        h.runner.Step(1);
    }
    // True when any text drawn since the last clear matches exactly.
    bool Drew(const std::string& text) const { return std::ranges::count(h.canvas.texts, text) > 0; }
    // The texts drawn after `first`, one line each, joined by spaces.
    std::string TextsAfter(const std::string& first) const {
        // If `first` was never drawn, the loop starts at end() and the result is empty; otherwise
        // at + 1 skips `first` itself.
        const auto at = std::ranges::find(h.canvas.texts, first);
        std::string joined;
        for (auto line = at == h.canvas.texts.end() ? at : at + 1; line != h.canvas.texts.end(); ++line)
            joined += (joined.empty() ? "" : " ") + *line;
        return joined;
    }
    TrackChoicePage& Page() { return test::ScreenOf<TrackChoicePage>(h.game); }
    std::string Preview() { return Page().TrackPicture->Image() ? Page().TrackPicture->Image()->name : "<none>"; }
    // kRaceSlot counts from 1 and the Button array from 0.
    bool RaceButton() { return Page().Button[ChoicePage::kRaceSlot - 1]->Visible; }

    test::HeadlessGame h;
};

TEST_F(CustomTrackChoice, ListsAValidTrackAfterTheTwelveAndReportsABrokenOneWithItsLine) {
    const Catalogue& catalogue = h.game.catalogue;
    // Indices 0 to 11 are the catalogue's tracks and 12 and 13 the players' tracks, so Left from 0
    // wraps to 13.
    Press(vk::Left);  // from track 1 round to the last: the broken one
    ASSERT_EQ(catalogue.TrackIndex, 13);
    EXPECT_EQ(Preview(), catalogue.CustomTracks[1].track.Picture) << "its stand-in, not the locked tracks' picture";
    EXPECT_FALSE(RaceButton());
    EXPECT_TRUE(Drew("zz-broken"));
    EXPECT_TRUE(Drew("CUSTOM"));
    EXPECT_EQ(TextsAfter("Cannot be raced:").rfind("zz-broken.trk:5: the road at column 4, row 2 runs into grass", 0), 0u)
        << TextsAfter("Cannot be raced:");
    h.runner.PressKey(vk::Return);
    h.runner.Step(2);
    EXPECT_EQ(h.game.GameState, gsChooseTrack) << "a broken track cannot be raced";

    Press(vk::Left);
    ASSERT_EQ(catalogue.TrackIndex, 12);
    EXPECT_EQ(Preview(), catalogue.CustomTracks[0].track.Picture);
    EXPECT_TRUE(RaceButton());
    for (const char* text : {"loop", "CUSTOM", "3", "6", catalogue.CustomTracks[0].track.LengthText.c_str()})
        EXPECT_TRUE(Drew(text)) << text;

    Press(vk::Left);
    EXPECT_EQ(catalogue.TrackIndex, 11);
    EXPECT_FALSE(Drew("CUSTOM"));
    Press(vk::Right);
    Press(vk::Right);
    Press(vk::Right);
    // Three Rights from 11 go to 12, then 13, then wrap to 0.
    EXPECT_EQ(catalogue.TrackIndex, 0) << "the ring closes after the players' tracks";

    // Two Lefts from 0 reach 13, then 12, the valid loop track, which Return accepts.
    Press(vk::Left);
    Press(vk::Left);
    h.runner.PressKey(vk::Return);
    h.runner.Step(2);
    EXPECT_EQ(h.game.GameState, gsChooseCar) << "on to the cars with a player's track";
}

}  // namespace
}  // namespace zb
