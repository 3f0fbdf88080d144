#pragma once
// The tables of one race world (or of the menu demonstration): path, start slots,
// cars, progress and results. The race session that builds the world owns them
// (race/RaceSession.h); the sprites themselves live in the sprite engine.
#include <array>

#include "track/RaceTime.h"

namespace zb {

class TPlayer;
class TEnemyCar;
class TBegArrows;

struct TPathPoint {
    double X = 0, Y = 0;
    int Order = 0;  // sort key: the path is driven in ascending Order
    int Mark = 0;   // lap validation marks for computer cars
};

struct TStartSlot {
    double X = 0, Y = 0, Angle = 0;
};

// The player's car stays at this point of the screen; the world scrolls round it.
constexpr double kPlayerScreenX = 396, kPlayerScreenY = 321;

constexpr int kMaxPathPoints = 255;  // PathPoints[1..255]
constexpr int kMaxStartSlots = 9;    // StartSlots[1..9]
constexpr int kMaxEnemyCars = 9;     // EnemyCars[0..8]
constexpr int kMaxResults = 8;       // Results[1..8]
constexpr int kMaxMark = 303;        // MarksPassed[1..303]

struct RaceWorld {
    // Index 0 unused: the path and the slots count from 1.
    std::array<TPathPoint, kMaxPathPoints + 1> PathPoints{};
    int PathCount = 0;
    int MarkedPointCount = 0;
    int CheckLineCount = 0;
    std::array<double, kMaxPathPoints + 1> PathDistance{};  // tenths of a pixel
    std::array<TStartSlot, kMaxStartSlots + 1> StartSlots{};

    int OpponentCount = 0;
    std::array<TEnemyCar*, kMaxEnemyCars> EnemyCars{};
    int EnemyCount = 0;
    TPlayer* Player = nullptr;
    int LapCount = 0;

    double PlayerProgress = 0;
    std::array<double, kMaxEnemyCars> EnemyProgress{};

    std::array<TRaceResult, kMaxResults + 1> Results{};  // Results[1..8]
    int NextPlace = 1;
    bool PlayerFinished = false;
    // Frames since the player's finish; the results open at 150. The finish line resets it.
    // The exit question's slide-in counts on this counter too, so a question answered during
    // the delay sets it back.
    int FinishDelay = 0;
    TBegArrows* BegArrows = nullptr;
};

}  // namespace zb
