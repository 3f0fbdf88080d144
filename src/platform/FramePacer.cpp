/*
 * Keeps a 90 Hz grid anchored at the clock reading taken on construction. Each poll reads the
 * clock once, releases whole 10 ms race ticks, then decides whether the next grid frame is due and
 * whether it should be presented. SimulatedClock snaps time onto the same grid, so simulated runs
 * stay exact.
 */
#include "platform/FramePacer.h"

namespace zb {

namespace {
constexpr int64_t kSecond = 1'000'000'000;
constexpr Nanoseconds kMinFrameGap{kSecond / FramePacer::kMaxFramesPerSecond};

// Frame n of a grid starting at zero, rounded so that whole seconds land exactly.
Nanoseconds GridTime(int64_t n) { return Nanoseconds{n * kSecond / kFramesPerSecond}; }

// The last grid point at or before t (t >= 0).
int64_t GridIndexAtOrBefore(Nanoseconds t) {
    // This first estimate can be off by one through rounding in GridTime; the loops correct it.
    // For example, t = 1 s gives n = 90, and GridTime(90) is exactly 1 s.
    int64_t n = t.count() * kFramesPerSecond / kSecond;
    while (GridTime(n + 1) <= t) ++n;
    while (n > 0 && GridTime(n) > t) --n;
    return n;
}
}  // namespace

MonotonicClock SteadyClock() {
    return [] { return std::chrono::duration_cast<Nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()); };
}

void SimulatedClock::advanceFrame() { now_ = GridTime(GridIndexAtOrBefore(now_) + 1); }

FramePacer::FramePacer(MonotonicClock clock) : clock_(std::move(clock)) {
    gridOrigin_ = clock_();
    tickBase_ = gridOrigin_;
}

Nanoseconds FramePacer::frameDeadline(int64_t index) const { return gridOrigin_ + GridTime(index); }

PacerStep FramePacer::poll() {
    const Nanoseconds now = clock_();
    PacerStep step;

    if (raceTimerOn_ && now > tickBase_) {
        // Only whole ticks are released and the remainder stays pending: 25 ms past tickBase_
        // gives 2 ticks and moves tickBase_ on by 20 ms.
        const int64_t ticks = (now - tickBase_) / kRaceTick;
        step.raceTicks = static_cast<int>(ticks);
        tickBase_ += kRaceTick * ticks;
    } else if (!raceTimerOn_) {
        // While disabled, the base follows the clock, so no backlog builds up.
        tickBase_ = now;
    }

    if (now < frameDeadline(gridIndex_)) return step;
    // Even when the grid says a frame is due, frames stay at least 1/120 s apart.
    if (anyFrame_ && now - lastFrame_ < kMinFrameGap) return step;

    step.frameDue = true;
    step.present = presentFrameDueAt(frameDeadline(gridIndex_));
    anyFrame_ = true;
    lastFrame_ = now;
    ++framesRun_;
    ++gridIndex_;
    // More than one frame behind: forget the backlog but one catch-up frame, keeping the grid's phase.
    if (frameDeadline(gridIndex_) < now) gridIndex_ = GridIndexAtOrBefore(now - gridOrigin_);
    return step;
}

Nanoseconds FramePacer::timeUntilNextFrame() const {
    const Nanoseconds now = clock_();
    Nanoseconds due = frameDeadline(gridIndex_);
    if (anyFrame_ && lastFrame_ + kMinFrameGap > due) due = lastFrame_ + kMinFrameGap;
    return due > now ? due - now : Nanoseconds{0};
}

bool FramePacer::presentFrameDueAt(Nanoseconds due) {
    if (refreshHertz_ <= 0) return true;
    // At 60 Hz, frames 0 and 1 (due at 0 and 1/90 s) both fall in period 0, so only frame 0 is
    // shown; frame 2 falls in period 1. That makes two of every three frames.
    const int64_t period = (due - gridOrigin_).count() * refreshHertz_ / kSecond;
    if (period == lastRefreshPeriod_) return false;
    lastRefreshPeriod_ = period;
    return true;
}

void FramePacer::setDisplayRefresh(int hertz) {
    if (hertz == refreshHertz_) return;
    refreshHertz_ = hertz;
    // With no period recorded, the next due frame is presented.
    lastRefreshPeriod_ = -1;
}

void FramePacer::setRaceTimerEnabled(bool on) {
    if (on && !raceTimerOn_) tickBase_ = clock_();
    raceTimerOn_ = on;
}

}  // namespace zb
