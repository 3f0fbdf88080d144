/*
 * Tests the pause and the exit question of a race run through RaceFixture, by stepping frames,
 * pressing keys and clicking buttons, then checking the game state, clocks, sprites, sound effects
 * and live screen count. Frozen is a snapshot of every counter and sprite position that a pause
 * must hold still, so two snapshots compare equal only if nothing moved. Each test starts a race
 * on track 0, opens the pause or the exit question at some frame, and checks what leaving it
 * restores.
 */
#include <vector>

#include "actors/TGameMenuScreen.h"
#include "race/ExitRaceScreen.h"
#include "race/RaceFixture.h"
#include "support/RaceOnScreen.h"

namespace zb::test {
namespace {

class PauseAndExit : public RaceFixture {
protected:
    // The defaulted == compares every field, including each sprite position in order, so a single
    // moved sprite or ticked counter makes two snapshots differ.
    struct Frozen {
        int frameCount, screenTimer;
        TRaceTime clock, lapClock;
        std::vector<std::pair<float, float>> positions;
        bool operator==(const Frozen&) const = default;
    };
    Frozen Snapshot() {
        Frozen f{Race().FrameCount, test::RaceOnScreen(game).FinishDelay, PlayerClock(), Player().LapTime, {}};
        // Sprites named cursor, pause and menuexitgame are left out, so only the remaining sprites
        // must keep their places for two snapshots to match.
        for (int i = 0; i < game.OmegaSprite1.SpriteCount(); ++i) {
            const Sprite* s = game.OmegaSprite1.SpriteAt(i);
            if (s->Name != "cursor" && s->Name != "pause" && s->Name != "menuexitgame") f.positions.emplace_back(s->X, s->Y);
        }
        return f;
    }
    ExitRaceScreen& Question() { return ScreenOf<ExitRaceScreen>(game); }
};

TEST_F(PauseAndExit, PauseFreezesEveryClockAndSpriteAndAnyPauseKeyResumes) {
    StartRaceOn(0);
    ApplyHeldKeys(game, held::Up);
    Step(400);
    // Each round pauses with F1 and resumes with a different key, so P, F1 and Escape are each
    // shown to end a pause; the 400 frames of held Up before it put the car past the green light
    // at frame 250.
    for (int resumeKey : {vk::KeyP, vk::F1, vk::Escape}) {
        Press(vk::F1);
        Step();
        ASSERT_EQ(game.GameState, gsPause);
        const Frozen before = Snapshot();
        // Two hundred paused frames must leave the snapshot unchanged.
        Step(200);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_NE(canvas.Find("scr_pause"), nullptr);
        EXPECT_TRUE(canvas.Shows("Position:   ")) << "the heads-up text stays";

        Press(resumeKey);
        Step();
        EXPECT_EQ(game.GameState, gsRace);
        EXPECT_TRUE(game.RaceTimerEnabled);
        // Nine more frames let the clock tick past the value it had when paused.
        Step(9);
        EXPECT_NE(PlayerClock(), before.clock) << "the same race goes on";
    }
}

TEST_F(PauseAndExit, TakingTheExitQuestionBackContinuesTheCountdownWhereItStopped) {
    StartRaceOn(0);
    Step(100);
    Press(vk::Escape);
    Step();  // frame 100 opens the question
    ASSERT_EQ(game.GameState, gsExitRace);
    // The Escape frame was still counted, so the countdown stands at 101 after running frames 0 to
    // 100.
    EXPECT_EQ(Race().FrameCount, 101);
    Step(30);
    // Thirty frames after opening, the menu and the No button have finished sliding to their final
    // x.
    EXPECT_EQ(Question().GameMenuScreen->X, 107) << "slid in";
    EXPECT_EQ(Question().Button1->X, 420);
    Press(vk::Escape);
    Step();
    EXPECT_EQ(game.GameState, gsRace);
    EXPECT_EQ(EffectCount("check2"), 1);
    EXPECT_FALSE(game.RaceTimerEnabled) << "still on the grid";
    Step();
    // Only one more frame is counted after the question closes, so its frames did not advance the
    // countdown.
    EXPECT_EQ(Race().FrameCount, 102);
    // The counter now stands at 249, one short of the green light at 250, so the clock still reads
    // zero; ten more frames pass the green light.
    Step(148);  // to frame 249
    EXPECT_EQ(PlayerClock(), (TRaceTime{0, 0, 0}));
    Step(10);
    EXPECT_TRUE(game.RaceTimerEnabled);
}

TEST_F(PauseAndExit, NoButtonResumesTheSameRaceWithItsClocks) {
    StartRaceOn(0);
    Step(300);
    Press(vk::Escape);
    Step(25);
    const TRaceTime clock = PlayerClock();
    ClickButton(Question().Button1);  // "b_no1"
    EXPECT_EQ(game.GameState, gsRace);
    EXPECT_EQ(EffectCount("check"), 1);
    // At most two hundredths may tick between reading the clock and the click's frame.
    EXPECT_LE(Hundredths(PlayerClock()) - Hundredths(clock), 2) << "only the ticks of the resuming frame";
    Step(20);
    EXPECT_NE(PlayerClock(), clock);
}

TEST_F(PauseAndExit, LeavingTheRaceReturnsToTheMainMenuWithNothingLeaked) {
    game.screens.GoTo(gsMainMenu);
    Step(5);
    // The menu's sprite count and the score are taken before the race, so any sprite or points
    // left behind by the abandoned race show up after returning.
    const int menuSprites = game.OmegaSprite1.SpriteCount();
    const int scoreBefore = game.Score;
    game.screens.GoTo(gsRace);
    Step(400);
    Press(vk::Escape);
    Step(3);
    ClickButton(Question().Button2);  // "b_yes1"
    EXPECT_EQ(game.GameState, gsMainMenu);
    EXPECT_FALSE(game.RaceTimerEnabled);
    Step(5);
    EXPECT_EQ(game.OmegaSprite1.SpriteCount(), menuSprites);
    EXPECT_EQ(game.Score, scoreBefore);
    EXPECT_FALSE(game.OmegaGUI1.HasPages() && FindScreen<ExitRaceScreen>(game)) << "the question's buttons are gone";
}

TEST_F(PauseAndExit, EscapeAndPLetGoInOneFrameOpenOnlyTheExitQuestion) {
    StartRaceOn(0);
    Step(300);
    // The live screen count before Escape and P arrive in the same frame.
    const int live = Screen::LiveCount();
    Press(vk::Escape);
    Press(vk::KeyP);
    Step();
    ASSERT_EQ(game.GameState, gsExitRace);
    // Escape wins over P: the question opens and no pause page is added.
    EXPECT_EQ(Screen::LiveCount(), live + 1) << "one page over the race";
    EXPECT_EQ(canvas.Find("scr_pause"), nullptr);
    Press(vk::Escape);
    Step(2);
    EXPECT_EQ(game.GameState, gsRace) << "taking the question back leaves no pause behind";
    EXPECT_EQ(Screen::LiveCount(), live);
}

TEST_F(PauseAndExit, EnterAbandonsTheRaceEvenDuringTheSlideIn) {
    StartRaceOn(0);
    Step(10);
    Press(vk::Escape);
    Step(2);
    // Return two frames into the slide-in still answers yes before the buttons have arrived.
    Press(vk::Return);
    Step();
    EXPECT_EQ(game.GameState, gsMainMenu);
}

}  // namespace
}  // namespace zb::test
