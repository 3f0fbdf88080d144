/*
 * Tests the start of a race: the light pictures and signals of the countdown, the grid held until
 * the green light at frame 250, the first heads-up text, pictures loaded once, and a track file
 * that cannot be read. Frames are stepped one at a time while Race().FrameCount is checked, and
 * FrameCanvas's record of the last frame shows what was drawn.
 */
#include <algorithm>
#include <set>

#include "race/RaceFixture.h"
#include "support/RaceOnScreen.h"

namespace zb::test {
namespace {

class RaceStart : public RaceFixture {
protected:
    // The light pictures of each frame, frame c drawn while FrameCount is c.
    std::set<std::string> LightsOfFrame() {
        std::set<std::string> lights;
        for (const auto& d : canvas.pictures)
            if (d.picture == "svetophor" || d.picture.ends_with("light")) lights.insert(d.picture);
        return lights;
    }
};

TEST_F(RaceStart, LightsCountDownThenFadeAndTheArrowsGo) {
    StartRaceOn(0);
    struct Expect {
        int frame;
        std::set<std::string> lights;
        int alpha;  // of the housing, when drawn
    };
    // Red appears at 51, yellow at 151, green at 250; the housing fades to alpha 10 by 299 and all
    // lights are gone at 300.
    const Expect expected[] = {
        {0, {}, 0},
        {1, {"svetophor"}, 255},
        {50, {"svetophor"}, 255},
        {51, {"svetophor", "redlight"}, 255},
        {151, {"svetophor", "redlight", "yellowlight"}, 255},
        {249, {"svetophor", "redlight", "yellowlight"}, 255},
        {250, {"svetophor", "redlight", "yellowlight", "greenlight"}, 255},
        {299, {"svetophor", "redlight", "yellowlight", "greenlight"}, 10},
        {300, {}, 0},
    };
    int c = 0;
    std::vector<std::pair<int, std::string>> sounds;
    for (const Expect& e : expected) {
        // Steps up to and through frame e.frame, asserting the counter equals c before each step;
        // a signal is filed under the frame on which it sounded.
        for (; c <= e.frame; ++c) {
            ASSERT_EQ(Race().FrameCount, c);
            const size_t before = audio.calls.size();
            Step();
            for (size_t i = before; i < audio.calls.size(); ++i)
                if (audio.calls[i].starts_with("effect:svet")) sounds.emplace_back(c, audio.calls[i]);
        }
        EXPECT_EQ(LightsOfFrame(), e.lights) << "frame " << e.frame;
        if (!e.lights.empty()) {
            EXPECT_EQ(canvas.Find("svetophor")->alpha, e.alpha) << "frame " << e.frame;
        }
    }
    // Signals sound on frames 50, 150 and 250; the red and yellow lights first show the frame
    // after their signal, green on its own frame.
    const std::vector<std::pair<int, std::string>> signals = {
        {50, "effect:svet1"}, {150, "effect:svet1"}, {250, "effect:svet2"}};
    EXPECT_EQ(sounds, signals);
    EXPECT_EQ(test::RaceOnScreen(game).BegArrows, nullptr);
    Step(5);
    // Five more steps leave the counter at 301, so it no longer advances.
    EXPECT_EQ(Race().FrameCount, 301) << "the start counter stops";
}

TEST_F(RaceStart, NoLightSignalsWithTheSoundOff) {
    game.SoundOn = false;
    StartRaceOn(0);
    Step(320);
    EXPECT_EQ(EffectCount("svet1") + EffectCount("svet2"), 0);
}

TEST_F(RaceStart, GridHoldsEveryoneAndTheClocksUntilTheGreenLight) {
    StartRaceOn(0);
    ApplyHeldKeys(game, held::Up);
    Step(250);  // frames 0..249
    EXPECT_FALSE(Player().ControlsEnabled);
    EXPECT_FALSE(game.RaceTimerEnabled);
    EXPECT_EQ(PlayerClock(), (TRaceTime{0, 0, 0}));
    for (int i = 0; i < test::RaceOnScreen(game).EnemyCount; ++i) {
        EXPECT_EQ(test::RaceOnScreen(game).EnemyCars[i]->Speed, 0);
        EXPECT_FALSE(test::RaceOnScreen(game).EnemyCars[i]->Driving);
    }
    Step();  // frame 250: green
    EXPECT_TRUE(Player().ControlsEnabled);
    EXPECT_TRUE(game.RaceTimerEnabled);
    for (int i = 0; i < test::RaceOnScreen(game).EnemyCount; ++i) EXPECT_TRUE(test::RaceOnScreen(game).EnemyCars[i]->Driving);
    Step(90);
    // Ninety frames after the green light the car is moving and the clock reads one second.
    EXPECT_GT(Player().Speed, 0.5);
    EXPECT_EQ(PlayerClock().Seconds, 1) << "a second of frames is a second on the clock";
}

TEST_F(RaceStart, HeadsUpTextBeforeTheFirstCrossing) {
    StartRaceOn(0);
    Step(2);
    // The position shows out of all cars, the opponents plus the player.
    const int cars = test::RaceOnScreen(game).EnemyCount + 1;
    EXPECT_TRUE(canvas.Shows("Lap:            "));
    EXPECT_TRUE(canvas.Shows("1/" + std::to_string(test::RaceOnScreen(game).LapCount)));
    EXPECT_TRUE(canvas.Shows(std::to_string(Player().RacePosition) + "/" + std::to_string(cars)));
    EXPECT_TRUE(canvas.Shows("Time:      0:00:00"));
    EXPECT_TRUE(canvas.Shows("Best Lap: -:--:--"));
}

TEST_F(RaceStart, TheRacePicturesAreLoadedOnceBehindALoadingPicture) {
    // Counts "LOADING..." among the canvas's texts.
    auto loadingPictures = [&] { return std::count(canvas.texts.begin(), canvas.texts.end(), "LOADING..."); };
    StartRaceOn(0);
    EXPECT_EQ(loadingPictures(), 1);
    EXPECT_EQ(loader.requested.back(), game.DataPath("Data\\data2.oil"));
    EXPECT_NE(game.GameImageList.find("svetophor"), nullptr);
    const auto loads = loader.requested.size();
    // Escape then Return leaves the race for the main menu.
    Press(vk::Escape);
    Step();
    Press(vk::Return);
    Step();
    ASSERT_EQ(game.GameState, gsMainMenu);
    game.screens.GoTo(gsRace);
    EXPECT_EQ(game.GameState, gsRace);
    // A second race requests no pictures from the loader and shows no further loading text.
    EXPECT_EQ(loader.requested.size(), loads) << "the second race loads nothing";
    EXPECT_EQ(loadingPictures(), 1);
}

TEST_F(RaceStart, ABrokenTrackFileReturnsToTheTrackChoiceWithNothingLeft) {
    // A file name that does not exist makes the race fail to set up, returning to the track choice
    // with no race world and the timer off.
    game.catalogue.Tracks[0].FileName = "Data\\no-such-track.prd";
    game.catalogue.TrackIndex = 0;
    game.screens.GoTo(gsRace);
    EXPECT_EQ(game.GameState, gsChooseTrack);
    EXPECT_EQ(RunningRaceWorld(game), nullptr);
    EXPECT_FALSE(game.RaceTimerEnabled);
    Step(3);
    EXPECT_EQ(game.GameState, gsChooseTrack);
}

}  // namespace
}  // namespace zb::test
