#pragma once
// The player's laps as seen from outside the lines that count them: looked at once a frame,
// the lap counter, the finish and the next check line tell when a lap begins and ends and
// when a check line is touched, and the race clock gives their times.
#include <optional>

namespace zb {

// The player's lap state after a frame of the race.
struct LapProgress {
    int lap = 0;            // counted crossings of the finish line so far (the car's Lap)
    bool finished = false;  // the last crossing has been made
    int raceClock = 0;      // the player's race clock in hundredths
    int nextCheckLine = 0;  // the check line to touch next

    bool operator==(const LapProgress&) const = default;
};

struct LapEvents {
    // A check line touched in order on this frame, and the time into its lap then.
    std::optional<int> lineTouched;
    int lineLapClock = 0;
    // The time of a lap that ended on this frame.
    std::optional<int> lapCompleted;
    // A lap began on this frame (every counted crossing but the last).
    bool lapStarted = false;
};

class LapWatch {
public:
    // The first look only learns the state: a race starts with no lap running.
    // Within one frame check lines are touched before the finish line is crossed, so a touch
    // on the frame of a crossing belongs to the lap that ends there.
    LapEvents Observe(const LapProgress& now);

    bool lapRunning() const { return lapStart_.has_value(); }
    // Hundredths into the running lap (0 when none runs).
    int lapClock() const { return lapStart_ ? last_->raceClock - *lapStart_ : 0; }

private:
    std::optional<LapProgress> last_;
    std::optional<int> lapStart_;  // the race clock when the running lap began
};

}  // namespace zb
