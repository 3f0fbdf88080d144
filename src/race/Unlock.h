#pragma once
// Unlocking tracks and cars as the total score reaches the target score.
namespace zb {

struct Game;

enum UnlockResult { kNothingUnlocked = 0, kCarUnlocked = 1, kTracksUnlocked = 2 };

// Whether a race's award carries the score from below the target to or past it, and what the
// current stage then unlocks. Tests one target per call.
int CheckUnlock(const Game& game, int before, int award);

// Applies the current stage, raises the target and moves to the next stage (never past 8).
void UnlockNext(Game& game);

}  // namespace zb
