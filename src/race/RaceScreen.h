#pragma once
// The race screen: the race session from set-up to tear-down, the race frame with its start
// sequence and finish delay, and the heads-up text. The pause, the exit question and the
// results open over it; it stays alive and frozen under them.
#include <memory>
#include <optional>
#include <string_view>

#include "shell/GameState.h"
#include "shell/Screen.h"
#include "track/RecordsFile.h"

namespace zb {

struct Game;
struct RaceWorld;
class RaceSession;

// This race's points, handed out once: a second opening of the results page for the same race
// cannot award them again.
struct RaceScoring {
    bool Scored = false;
    int Award = 0;        // points of this race, kept for the unlock test
    int ScoreBefore = 0;  // Score when the results page first opened
    std::optional<RecordsAdded> Records;  // what the race did to the track's record tables
};

class RaceScreen : public Screen {
public:
    explicit RaceScreen(Game& game);
    ~RaceScreen() override;

    // Loads the race pictures on the first race, then builds the race of the selected track
    // and car. A track that cannot be built sends the player back to the track choice.
    void Enter() override;
    void Process() override;
    void Leave() override;
    // Back from the pause or the exit question: the clocks run again if the player drives.
    void Resume() override;
    // The race reads the pad through the player's pad bindings, not as page keys.
    bool ReadsPad() const override { return true; }
    // With the preference on, the pause opens and holds every sound until the race goes on.
    void FocusLost() override;

    RaceSession* Session() const { return session_.get(); }
    // The race's world: the session stands from a successful Enter to the screen's end.
    RaceWorld& World() const;

    int FrameCount = 0;    // the start sequence: frame c of the race runs while it is c; stops at 301
    RaceScoring Scoring;

private:
    void StepStart(int c);
    void StepFinish();
    void AnswerKeys();
    void ReleaseHeldSound();

    Game& game_;
    std::unique_ptr<RaceSession> session_;
    bool soundHeld_ = false;  // paused by a lost focus, until the race goes on
};

// The world of the race on screen, also under a page over it; none while no race runs.
RaceWorld* RunningRaceWorld(const Game& game);

// Lap, position, race time and best lap in the top right corner.
void DrawRaceInfo(Game& game, const RaceWorld& world);

// From the race, or a page over it, to a menu page: the race's music gives way to the menu
// music, and the page over the race and the race go for the menu page.
void BackToMenus(Game& game, TGameState page, std::string_view raceMusic);

}  // namespace zb
