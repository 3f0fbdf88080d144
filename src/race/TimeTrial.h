#pragma once
// What a time trial adds to a race: the recorder of the player's best lap, the ghost of the
// best lap saved for this track and car with its see-through car, and the gap to it at each
// check line. Made once the race world stands; the ghost is saved when the race is left.
#include <memory>
#include <optional>

#include "track/GhostRun.h"

namespace zb {

struct Game;
struct RaceWorld;
class Canvas;
class TGhostCar;

class TimeTrial {
public:
    // Loads the ghost of the selected track and car, if one can be used (a note on stderr says
    // why a file cannot), and puts its car into the world, hidden until the first lap begins.
    TimeTrial(Game& game, RaceWorld& world);

    // Once a race frame, after the world has moved and the path has scrolled.
    void AfterFrame();
    // The gap to the ghost while it is shown, at the top of the screen.
    void DrawGap(Canvas& canvas) const;
    // Keeps the best lap of this race as the ghost unless a faster one is saved already.
    void SaveGhost();

    const GhostRecorder& recorder() const { return recorder_; }
    const std::optional<GhostPlayback>& playback() const { return playback_; }

private:
    Game& game_;
    RaceWorld& world_;
    GhostId id_;
    GhostRecorder recorder_;
    std::optional<GhostPlayback> playback_;
    TGhostCar* car_ = nullptr;
};

// The identity of the selected track and car's ghost: the track's file name, the car, and a
// fingerprint of the track file as it is now.
GhostId SelectedGhostId(const Game& game);

}  // namespace zb
