// The driving sounds follow the cars: engine pitch and level with speed, a computer car's
// engine by its distance, screech while sliding, grass off the road, one thud per impact, and
// silence with the sound switched off.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/TRoadRock.h"
#include "actors/WorldFixture.h"
#include "race/DrivingSounds.h"

namespace zb::test {
namespace {

// Each test gets a world with the player's car added at construction. Voice reads back the setting
// last given to a voice. Thuds counts every thud played since the test began, so the tests compare
// running totals.
class DrivingSoundsTest : public WorldFixture {
protected:
    DrivingSoundsTest() : player(AddPlayer()) {}

    const RecordingAudio::VoiceSetting& Voice(DrivingVoice v) { return audio.voices[static_cast<size_t>(v)]; }
    long Thuds() const { return std::count(audio.calls.begin(), audio.calls.end(), "effect:thud"); }

    TPlayer& player;
    // One DrivingSounds per test. It keeps what it saw in earlier frames, which the thud test
    // relies on to tell a new impact from a held one.
    DrivingSounds sounds;
};

TEST_F(DrivingSoundsTest, EngineRisesInPitchAndLevelWithThePlayersSpeed) {
    double lastPitch = 0, lastLevel = 0;
    // Each share of top speed is above the last one, so pitch and level must rise strictly. At
    // full speed the level must reach exactly 1.
    for (const double share : {0.0, 0.3, 0.7, 1.0}) {
        player.Speed = player.MaxSpeed * share;
        sounds.Frame(game, world);
        const auto engine = Voice(DrivingVoice::Engine);
        EXPECT_GT(engine.pitch, lastPitch) << "at " << share << " of top speed";
        EXPECT_GT(engine.level, lastLevel) << "at " << share << " of top speed";
        lastPitch = engine.pitch;
        lastLevel = engine.level;
    }
    EXPECT_DOUBLE_EQ(lastLevel, 1.0);
    player.Speed = -1.0;  // reversing revs the engine too
    sounds.Frame(game, world);
    EXPECT_GT(Voice(DrivingVoice::Engine).pitch, 0.6);
}

TEST_F(DrivingSoundsTest, AComputerCarIsHeardQuieterTheFurtherAwayItIs) {
    // The rival is placed straight below (396, 321), and each case below moves it along that line.
    TEnemyCar& rival = AddComputerCar(396, 321 + 600);
    rival.Speed = rival.MaxSpeed;
    struct Case {
        double distance;
        bool heard;
    } cases[] = {{600, false}, {450, true}, {200, true}, {60, true}};
    double last = 0;
    for (const Case& c : cases) {
        CentreAt(rival, 396, 321 + c.distance);
        sounds.Frame(game, world);
        const double level = Voice(DrivingVoice::RivalEngine).level;
        EXPECT_EQ(level > 0, c.heard) << c.distance << " px away";
        EXPECT_GE(level, last) << c.distance << " px away";
        last = level;
    }
    EXPECT_LT(last, 1.0);
}

TEST_F(DrivingSoundsTest, TyresScreechWhileTheCarSlidesAndGrassRollsOffTheRoad) {
    struct Case {
        const char* what;
        double speed, slideDegrees, grip;
        bool screech, grass;
    } cases[] = {
        {"driving straight on the road", 6, 0, 1.0, false, false},
        {"sliding fast", 6, 40, 1.0, true, false},
        {"sliding at a walking pace", 1, 40, 1.0, false, false},
        {"on the grass", 4, 0, 0.3, false, true},
        {"standing on the grass", 0, 0, 0.3, false, false},
    };
    for (const Case& c : cases) {
        player.Speed = c.speed;
        // The difference between Direction and Heading is the slide angle, here 0 or 40 degrees.
        player.Direction = player.Heading + c.slideDegrees;
        player.GripFactor = c.grip;
        sounds.Frame(game, world);
        EXPECT_EQ(Voice(DrivingVoice::Screech).level > 0, c.screech) << c.what;
        EXPECT_EQ(Voice(DrivingVoice::Grass).level > 0, c.grass) << c.what;
    }
}

TEST_F(DrivingSoundsTest, EachNewImpactThudsOnce) {
    // The rock and the computer car are both placed away from the player. Contact is set by hand
    // through PlayerContact and TouchingPlayer.
    auto* rock = engine.Create<TRoadRock>(game, world, 700.0f, 300.0f, 8);
    TEnemyCar& car = AddComputerCar(1200, 321);
    player.Speed = 4;
    const struct Step {
        bool rock, car;
        long thuds;
    } steps[] = {
        {false, false, 0}, {true, false, 1}, {true, false, 1},  // a scrape along the rock is one impact
        {false, false, 1}, {false, true, 2}, {true, true, 2},   // still touching something
        {false, false, 2},
    };
    for (const Step& s : steps) {
        rock->PlayerContact = s.rock;
        car.TouchingPlayer = s.car;
        sounds.Frame(game, world);
        EXPECT_EQ(Thuds(), s.thuds);
    }
    // The frame before had no contact, so this contact is new. Even so, at this speed it must add
    // no thud.
    player.Speed = 0.2;  // a nudge at a crawl is silent
    rock->PlayerContact = true;
    sounds.Frame(game, world);
    EXPECT_EQ(Thuds(), 2);
}

// The sound switched off, or the player's last lap done: every voice silent, no thud.
TEST_F(DrivingSoundsTest, SoundSwitchedOffOrRaceFinishedSilencesEveryDrivingSound) {
    const struct Case {
        const char* what;
        bool soundOn, finished;
    } cases[] = {{"sound switched off", false, false}, {"player finished", true, true}};
    for (const Case& c : cases) {
        // A fresh rock for each case, killed and purged at the end so the cases do not share it.
        auto* rock = engine.Create<TRoadRock>(game, world, 700.0f, 300.0f, 8);
        game.SoundOn = true;
        world.PlayerFinished = false;
        player.Speed = 6;
        player.Direction = player.Heading + 40;
        player.GripFactor = 0.3;
        // This first frame runs with the sound on and the car sliding fast on grass, so the voices
        // are audible. That proves the next frame is the one that silences them.
        sounds.Frame(game, world);
        EXPECT_GT(Voice(DrivingVoice::Engine).level, 0) << c.what;
        game.SoundOn = c.soundOn;
        world.PlayerFinished = c.finished;
        // The contact begins on the silenced frame, so a thud would otherwise be due.
        rock->PlayerContact = true;
        sounds.Frame(game, world);
        // Checks every voice index up to kDrivingVoiceCount.
        for (int v = 0; v < kDrivingVoiceCount; ++v)
            EXPECT_EQ(audio.voices[static_cast<size_t>(v)].level, 0) << c.what << ", voice " << v;
        EXPECT_EQ(Thuds(), 0) << c.what;
        rock->Dead();
        engine.PurgeDead();
    }
}

}  // namespace
}  // namespace zb::test
