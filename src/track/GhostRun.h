#pragma once
// A time trial's ghost at work: the recorder keeps the fastest lap the player drives, the
// playback shows the saved lap frame by frame from the start of each of the player's laps and
// gives the gap to it at each check line and at the end of the lap.
#include <optional>
#include <string>

#include "track/Ghost.h"
#include "track/LapWatch.h"

namespace zb {

class GhostRecorder {
public:
    // Once a race frame, after the world has moved: the lap state and where the car is.
    void Observe(const LapProgress& progress, const GhostFrame& car);
    // The fastest lap completed so far, if any (a lap too long to keep does not count).
    const std::optional<GhostLap>& best() const { return best_; }

private:
    LapWatch watch_;
    GhostLap lap_;
    bool tooLong_ = false;
    std::optional<GhostLap> best_;
};

// How long a gap stays on the screen after its check line.
constexpr int kGapShownFrames = 3 * kFramesPerSecond;

class GhostPlayback {
public:
    explicit GhostPlayback(GhostLap ghost) : ghost_(std::move(ghost)) {}

    // Once a race frame, after the world has moved. The ghost's frame to show now: the frame of
    // its lap as far into it as the player's lap is; nothing before the player's first lap,
    // after the last, or when the ghost's lap is over before the player's.
    std::optional<GhostFrame> Observe(const LapProgress& progress);

    // The latest gap while it is shown: this lap's clock minus the ghost's at the same check
    // line, or the lap time minus the ghost's at the end of a lap. Negative is ahead.
    std::optional<int> gap() const;
    const GhostLap& ghost() const { return ghost_; }

private:
    GhostLap ghost_;
    LapWatch watch_;
    size_t frame_ = 0;
    std::optional<int> gap_;
    int gapAge_ = 0;
};

// A gap in seconds with its sign and hundredths: "-0.42", "+0.17", "+0.00", "+1:02.35".
std::string GapText(int hundredths);

}  // namespace zb
