#include "race/Unlock.h"

#include <algorithm>
#include <array>

#include "shell/Game.h"

namespace zb {

namespace {

struct UnlockRow {
    bool tracks;  // else a car
    int newCount;  // TracksUnlocked or CarsUnlocked after the stage
    int first, last;  // catalogue entries unlocked
};

constexpr std::array<UnlockRow, 9> kUnlockTable{{
    {true, 5, 3, 4},
    {false, 3, 2, 2},
    {true, 7, 5, 6},
    {false, 4, 3, 3},
    {true, 9, 7, 8},
    {false, 5, 4, 4},
    {true, 10, 9, 9},
    {true, 11, 10, 10},
    {true, 12, 11, 11},
}};

constexpr int kLastStage = static_cast<int>(kUnlockTable.size()) - 1;

// A stage read from a damaged progress file still picks a row of the table.
size_t StageIndex(int stage) { return static_cast<size_t>(std::clamp(stage, 0, kLastStage)); }

}  // namespace

int CheckUnlock(const Game& game, int before, int award) {
    if (before >= game.TargetScore || before + award < game.TargetScore) return kNothingUnlocked;
    return kUnlockTable[StageIndex(game.UnlockStage)].tracks ? kTracksUnlocked : kCarUnlocked;
}

void UnlockNext(Game& game) {
    const size_t stage = StageIndex(game.UnlockStage);
    const UnlockRow& row = kUnlockTable[stage];
    if (row.tracks) {
        game.TracksUnlocked = row.newCount;
        for (int i = row.first; i <= row.last; ++i) game.catalogue.Tracks[static_cast<size_t>(i)].Unlocked = true;
    } else {
        game.CarsUnlocked = row.newCount;
        for (int i = row.first; i <= row.last; ++i) game.catalogue.Cars[static_cast<size_t>(i)].Unlocked = true;
    }
    game.TargetScore += game.UnlockThresholds[stage];
    if (game.UnlockStage < kLastStage) ++game.UnlockStage;
}

}  // namespace zb
