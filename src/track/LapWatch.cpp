/*
 * Compares each frame's lap state with the one before it to report check-line touches, lap ends
 * and lap starts. Each is timed against the race clock stored when the running lap began.
 */
#include "track/LapWatch.h"

namespace zb {

LapEvents LapWatch::Observe(const LapProgress& now) {
    LapEvents events;
    if (last_) {
        const int into = lapStart_ ? now.raceClock - *lapStart_ : 0;
        if (now.nextCheckLine != last_->nextCheckLine && lapStart_) {
            events.lineTouched = last_->nextCheckLine;
            events.lineLapClock = into;
        }
        const bool crossed = now.lap != last_->lap || (now.finished && !last_->finished);
        if (crossed) {
            if (lapStart_) events.lapCompleted = into;
            events.lapStarted = !now.finished;
            // After the final crossing no lap runs, so later frames report neither touches nor lap
            // times.
            lapStart_ = events.lapStarted ? std::optional<int>(now.raceClock) : std::nullopt;
        }
    }
    last_ = now;
    return events;
}

}  // namespace zb
