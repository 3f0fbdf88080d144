#pragma once
// One race world from set-up to tear-down: the track's sprites, the player's car, the computer
// cars, the lines, the dashboard and the start arrows, with the world's tables. Every sprite it
// makes, and every sprite they make while the session moves them, belongs to it: destroying
// the session removes them all together with the tables that point at them.
// The demonstration behind the menus is a session of its own kind.
#include <cstdint>
#include <memory>

#include "race/DrivingSounds.h"
#include "track/RaceWorld.h"

namespace zb {

struct Game;
class Canvas;
class TimeTrial;

class RaceSession {
public:
    enum class Kind { Race, Demonstration };

    // The race of the selected track and car. Nothing when the track cannot be used: the player
    // has been told, and the sprite engine is as it was.
    static std::unique_ptr<RaceSession> StartRace(Game& game);
    // The demonstration, or nothing when its track cannot be used: the player is told unless
    // `refusalTold` says it was already (the menus open often).
    static std::unique_ptr<RaceSession> StartDemonstration(Game& game, bool& refusalTold);
    ~RaceSession();
    RaceSession(const RaceSession&) = delete;
    RaceSession& operator=(const RaceSession&) = delete;

    Kind kind() const { return kind_; }
    RaceWorld& world() { return world_; }
    const RaceWorld& world() const { return world_; }

    // One frame of the world: every sprite moves once; a race's driving sounds follow.
    void MoveWorld();
    // After the frame, once the path has scrolled: the time trial's ghost follows its lap.
    void AfterFrame();
    // What the session adds to the heads-up text: the gap to the ghost.
    void DrawOverlay(Canvas& canvas) const;
    // The race is over or left: a time trial keeps its best lap as the ghost (again and again
    // if need be: a lap no faster than the saved ghost changes nothing).
    void Finish();

    // The time trial of this race; null in a race against the computer cars.
    const TimeTrial* timeTrial() const { return timeTrial_.get(); }

private:
    RaceSession(Game& game, Kind kind);

    Game& game_;
    Kind kind_;
    uint32_t group_;
    RaceWorld world_;
    std::unique_ptr<TimeTrial> timeTrial_;
    DrivingSounds sounds_;
};

}  // namespace zb
