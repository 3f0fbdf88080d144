#pragma once
// Runs a whole race of a built track without a screen: the computer cars drive themselves
// and a simple computer driver holds the player's keys, aiming along the path like they do.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "actors/WorldScroll.h"
#include "platform/Keys.h"
#include "shell/Game.h"

namespace zb::test {

constexpr double kFramesPerSecond = 90;
constexpr int kStuckFrames = 270;

// Holds the player's arrow keys: towards the next path point, braking before sharp turns.
class StandInDriver {
public:
    StandInDriver(Game& game, RaceWorld& world) : game_(game), world_(world) {}

    void Drive() {
        RaceWorld& world = world_;
        TPlayer& player = *world.Player;
        const auto c = player.Centre();
        TPathPoint* target = &world.PathPoints[static_cast<std::size_t>(target_)];
        if (std::abs(target->X - c.X) < 160 && std::abs(target->Y - c.Y) < 160) {
            target_ = target_ == world.PathCount ? 1 : target_ + 1;
            ++advances_;
            target = &world.PathPoints[static_cast<std::size_t>(target_)];
        }
        const double bearing = std::atan2(target->Y - c.Y, target->X - c.X) * 180 / std::numbers::pi;
        const double off = std::remainder(bearing - player.Heading, 360.0);
        auto& down = game_.KeyDown;
        down[vk::Right] = off > 2;
        down[vk::Left] = off < -2;
        const bool brake = std::abs(off) > 20 && player.Speed > 2 + std::cos(off * std::numbers::pi / 180);
        if (down[vk::Up] && brake) game_.KeyReleased[vk::Up] = true;
        down[vk::Up] = !brake;
        down[vk::Down] = brake;
    }

    int Advances() const { return advances_; }

private:
    Game& game_;
    RaceWorld& world_;
    int target_ = 1;
    int advances_ = 0;
};

struct CarRecord {
    int lastAdvance = 0;        // frame of the last new target point
    int lastTarget = -1;
    int worstWait = 0;          // longest time without a new target point while racing
    int lastLap = 0;
    int lapStart = -1;
    int bestLapFrames = 0;      // 0: no whole lap yet
    bool finished = false;
};

struct RaceOutcome {
    int frames = 0;
    bool everyoneFinished = false;
    int worstWait = 0;              // frames
    int computerBestLapFrames = 0;  // best whole lap of any computer car
    double lapLength = 0;           // pixels along the path, closing stretch included
};

// The path's length in pixels, from point 1 round to point 1.
inline double LapLength(const RaceWorld& world) {
    const auto& first = world.PathPoints[1];
    const auto& last = world.PathPoints[static_cast<std::size_t>(world.PathCount)];
    return world.PathDistance[static_cast<std::size_t>(world.PathCount)] * 10 +
           std::hypot(first.X - last.X, first.Y - last.Y);
}

// Starts every driver at once (the lights are not part of this) and runs up to maxFrames.
inline RaceOutcome RunRace(Game& game, RaceWorld& world, int maxFrames, bool withStandIn) {
    StandInDriver standIn(game, world);
    for (int i = 0; i < world.EnemyCount; ++i) world.EnemyCars[static_cast<std::size_t>(i)]->Driving = true;
    world.Player->ControlsEnabled = withStandIn;
    std::vector<CarRecord> cars(static_cast<std::size_t>(world.EnemyCount) + 1);
    RaceOutcome outcome;
    outcome.lapLength = LapLength(world);

    auto track = [&](CarRecord& r, int target, int lap, bool finished, int frame) {
        if (r.finished) return;
        if (target != r.lastTarget) {
            r.lastTarget = target;
            r.lastAdvance = frame;
        }
        r.worstWait = std::max(r.worstWait, frame - r.lastAdvance);
        if (lap != r.lastLap) {
            if (r.lapStart >= 0 && lap > 1)
                r.bestLapFrames = r.bestLapFrames ? std::min(r.bestLapFrames, frame - r.lapStart) : frame - r.lapStart;
            r.lapStart = frame;
            r.lastLap = lap;
        }
        r.finished = finished;
    };

    int frame = 0;
    for (; frame < maxFrames; ++frame) {
        if (withStandIn && world.Player->ControlsEnabled) standIn.Drive();
        game.OmegaSprite1.MoveAll();
        ScrollPathPoints(world);
        game.OmegaSprite1.PurgeDead();
        bool all = true;
        for (int i = 0; i < world.EnemyCount; ++i) {
            const TEnemyCar& car = *world.EnemyCars[static_cast<std::size_t>(i)];
            const bool done = car.Lap > world.LapCount;
            track(cars[static_cast<std::size_t>(i)], car.TargetPoint, car.Lap, done, frame);
            all = all && done;
        }
        if (withStandIn) {
            track(cars.back(), standIn.Advances(), world.Player->Lap, world.PlayerFinished, frame);
            all = all && world.PlayerFinished;
        }
        if (all) {
            outcome.everyoneFinished = true;
            break;
        }
    }
    outcome.frames = frame;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        outcome.worstWait = std::max(outcome.worstWait, cars[i].worstWait);
        if (i + 1 < cars.size() && cars[i].bestLapFrames)
            outcome.computerBestLapFrames = outcome.computerBestLapFrames
                                                ? std::min(outcome.computerBestLapFrames, cars[i].bestLapFrames)
                                                : cars[i].bestLapFrames;
    }
    return outcome;
}

}  // namespace zb::test
