// The race read through the player's bindings: keys, pad, losing the window's focus.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "platform/PadInputs.h"
#include "race/Autopilot.h"
#include "race/HeadlessRace.h"
#include "race/RaceFixture.h"
#include "shell/FormEvents.h"
#include "shell/Preferences.h"
#include "shell/RaceControls.h"
#include "support/VirtualController.h"
#include "support/RaceOnScreen.h"

namespace zb {
namespace {

// The countdown frame on which the green light shows and the controls and clocks start.
constexpr int kGreenLight = 250;

// The autopilot's choices pressed as the W, A, S and D keys.
void PressAsWasd(Game& game, uint8_t held) {
    // Each held bit maps to one WASD key; a key the autopilot no longer wants is released only if
    // it is down, so no key-up is sent for a key never pressed.
    const std::pair<uint8_t, int> keys[] = {{held::Up, 'W'}, {held::Down, 'S'}, {held::Left, 'A'}, {held::Right, 'D'}};
    for (const auto& [bit, key] : keys) {
        if (held & bit) FormKeyDown(game, key);
        else if (game.KeyDown[static_cast<size_t>(key)]) FormKeyUp(game, key);
    }
}

TEST(RaceControls, TheWasdPresetDrivesARace) {
    HeadlessRaceOptions o;
    o.dataRoot = ZB_BIN_DIR;
    o.track = 1;
    o.laps = 1;
    o.driver = RaceDriver::Nobody;
    o.framesAfterLastHome = kFramesPerSecond * 10;  // the player's car may come home last
    Autopilot pilot;
    bool arrowsIgnored = true;
    o.beforeFrame = [&](Game& game, int frame) {
        // On the first frame the bindings switch to the WASD preset, so the arrow keys should no
        // longer drive.
        if (frame == 0) game.comfort.preferences.keys = WasdKeys();
        // For twenty frames after the green light the Up arrow is held and the autopilot is not
        // asked; any nonzero player speed in that window means the arrows still drove.
        if (frame >= kGreenLight && frame < kGreenLight + 20) {
            FormKeyDown(game, vk::Up);  // the arrows drive no more
            if (test::RaceOnScreen(game).Player->Speed != 0) arrowsIgnored = false;
            return;
        }
        // Up is let go at frame 270 so the arrow stays out of the rest of the race.
        if (frame == kGreenLight + 20) FormKeyUp(game, vk::Up);
        PressAsWasd(game, pilot.Keys(game));
    };
    const HeadlessRaceResult result = RunHeadlessRace(o);
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(arrowsIgnored);
    EXPECT_TRUE(result.playerFinished);
}

struct RaceWithControls : test::RaceFixture {
    void SetUp() override {
        StartRaceOn(0);
        // Sound calls made while the race started are cleared, so SoundCall sees only calls caused
        // by the test itself.
        audio.calls.clear();
    }
    // True when the audio recorded this exact call at least once.
    bool SoundCall(std::string_view call) const { return std::ranges::count(audio.calls, std::string(call)) > 0; }
};

TEST_F(RaceWithControls, LosingFocusOpensThePauseAndHoldsTheSoundUntilTheRaceGoesOn) {
    Step(kGreenLight + 10);
    // The pause opens on the frame stepped after the focus loss.
    runner.FocusLost();
    Step();
    EXPECT_EQ(game.GameState, gsPause);
    EXPECT_FALSE(game.RaceTimerEnabled);
    EXPECT_TRUE(SoundCall("pause"));
    EXPECT_FALSE(SoundCall("resume"));

    runner.FocusLost();  // again, while paused: nothing more
    Press(vk::KeyP);
    Step();
    EXPECT_EQ(game.GameState, gsRace);
    // Exactly one pause call, despite the second focus loss while paused.
    EXPECT_EQ(std::ranges::count(audio.calls, std::string("pause")), 1);
    EXPECT_TRUE(SoundCall("resume"));
    EXPECT_TRUE(game.RaceTimerEnabled);
}

TEST_F(RaceWithControls, LosingFocusOnTheGridPausesTheCountdown) {
    Step(100);
    runner.FocusLost();
    Step(50);
    ASSERT_EQ(game.GameState, gsPause);
    const int frame = Race().FrameCount;
    Press(vk::Escape);
    Step();
    ASSERT_EQ(game.GameState, gsRace);
    Step();
    // The 50 paused frames added nothing: the counter is one past where the pause found it.
    EXPECT_EQ(Race().FrameCount, frame + 1) << "the countdown goes on from where it stopped";
    EXPECT_FALSE(game.RaceTimerEnabled) << "the clocks start at the green light";
}

TEST_F(RaceWithControls, WithThePreferenceOffOrOnAPageLosingFocusChangesNothing) {
    Step(kGreenLight + 10);
    // With the preference off, a focus loss leaves the race running.
    game.comfort.preferences.pauseOnFocusLoss = false;
    runner.FocusLost();
    Step();
    EXPECT_EQ(game.GameState, gsRace);

    game.comfort.preferences.pauseOnFocusLoss = true;
    Press(vk::Escape);  // the exit question
    Step();
    ASSERT_EQ(game.GameState, gsExitRace);
    // On the exit question a focus loss neither opens the pause nor pauses the sound.
    runner.FocusLost();
    Step();
    EXPECT_EQ(game.GameState, gsExitRace);
    EXPECT_FALSE(SoundCall("pause"));
}

TEST_F(RaceWithControls, AManualPauseLeavesTheSoundPlaying) {
    Step(kGreenLight + 10);
    Press(vk::F1);
    Step();
    ASSERT_EQ(game.GameState, gsPause);
    // Escape ends a pause opened by F1; neither a pause nor a resume call reaches the audio for
    // it.
    Press(vk::Escape);
    Step();
    EXPECT_EQ(game.GameState, gsRace);
    EXPECT_FALSE(SoundCall("pause"));
    EXPECT_FALSE(SoundCall("resume"));
}

TEST_F(RaceWithControls, APadButtonBoundToAccelerateDrivesTheCarAndTheOldOneNoMore) {
    test::VirtualController pad;
    // VirtualController needs SDL's controller support; SDL's error is shown if it could not
    // attach.
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    // Hands the pad's current state to the runner and steps one frame.
    auto pump = [&] {
        pad.deliver(runner);
        Step();
    };
    pump();
    EXPECT_EQ(game.comfort.pad.Connected, 1);
    // Rebinding Accelerate to Y must succeed before the race reaches the green light.
    ASSERT_TRUE(game.comfort.preferences.pad.bind(RaceAction::Accelerate, pad::Y));
    Step(kGreenLight);

    // The right trigger drove before the rebinding; held fully for 30 frames it must now leave the
    // speed at 0.
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);  // accelerated before
    for (int i = 0; i < 30; ++i) pump();
    EXPECT_EQ(Player().Speed, 0);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    pad.button(SDL_CONTROLLER_BUTTON_Y, true);
    for (int i = 0; i < 30; ++i) pump();
    // Thirty frames with Y held bring the car above speed 1.
    EXPECT_GT(Player().Speed, 1);
    EXPECT_TRUE(ActionHeld(game, RaceAction::Accelerate));
    pad.button(SDL_CONTROLLER_BUTTON_Y, false);
    pump();
    EXPECT_FALSE(ActionHeld(game, RaceAction::Accelerate));

    // B leaves the race, as Escape does; its page key Escape stays out of the race.
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    pump();
    pad.button(SDL_CONTROLLER_BUTTON_B, false);
    pump();
    EXPECT_EQ(game.GameState, gsExitRace);
    // B opens the exit question without leaving a released Escape in the race's key state.
    EXPECT_FALSE(game.KeyReleased[vk::Escape]);
    // On the question the pad's A is Enter: yes, back to the menus.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pump();
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    pump();
    // A third pump lets the answer take effect; the test asks only that the game has left both the
    // question and the race.
    pump();
    EXPECT_NE(game.GameState, gsExitRace);
    EXPECT_NE(game.GameState, gsRace);
}

}  // namespace
}  // namespace zb
