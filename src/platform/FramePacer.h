#pragma once
// Paces the game's frames and its 10 ms race timer from one monotonic clock.
//
// Frames are due 90 times a second on a fixed grid. A late frame is caught up, but at most one
// frame of backlog is kept (a stall never causes a burst) and frames are never closer than
// 1/120 s. The race timer ticks once per elapsed 10 ms while enabled, catching up after a slow
// frame; no ticks accumulate while it is disabled.
//
// With a display refresh rate set (vsync on), frames still run 90 times a second but only those
// that begin a new refresh period of the display are presented: on a 60 Hz display, 60 of every
// 90 frames. Without one, every frame is presented.
//
// The clock is injected. SimulatedClock steps time by whole frames exactly, so 90 simulated
// frames make exactly 100 race ticks.
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/FrameRate.h"

namespace zb {

using Nanoseconds = std::chrono::nanoseconds;
using MonotonicClock = std::function<Nanoseconds()>;

// The system's steady clock.
MonotonicClock SteadyClock();

class SimulatedClock {
public:
    Nanoseconds now() const { return now_; }
    void advance(Nanoseconds by) { now_ += by; }
    // Moves time to the next exact frame boundary (frame n lies at n/90 s).
    void advanceFrame();
    MonotonicClock source() const {
        return [this] { return now_; };
    }

private:
    Nanoseconds now_{0};
};

struct PacerStep {
    bool frameDue = false;  // run one frame now
    int raceTicks = 0;      // race-timer ticks to run now (before the frame)
    bool present = false;   // show the due frame on the display (only set with frameDue)
};

class FramePacer {
public:
    static constexpr int kMaxFramesPerSecond = 120;
    static constexpr Nanoseconds kRaceTick = Nanoseconds{std::chrono::seconds(1)} / kRaceTicksPerSecond;

    explicit FramePacer(MonotonicClock clock);

    // Reads the clock once and says what is due.
    PacerStep poll();
    // How long until the next frame is due (zero when one is due now).
    Nanoseconds timeUntilNextFrame() const;

    // The game switches its race timer on and off; enabling starts a fresh 10 ms period.
    void setRaceTimerEnabled(bool on);
    bool raceTimerEnabled() const { return raceTimerOn_; }

    // The display's refresh rate while presentation follows it; 0: every frame is presented.
    void setDisplayRefresh(int hertz);

    // Frames run so far.
    int64_t framesRun() const { return framesRun_; }

private:
    Nanoseconds frameDeadline(int64_t index) const;
    // True for the first frame due within a refresh period of the display.
    bool presentFrameDueAt(Nanoseconds due);

    MonotonicClock clock_;
    Nanoseconds gridOrigin_{0};  // frame k of the grid is due at origin + k/90 s
    int64_t gridIndex_ = 0;      // the next frame's index on the grid
    Nanoseconds lastFrame_{0};
    bool anyFrame_ = false;
    int64_t framesRun_ = 0;
    bool raceTimerOn_ = false;
    Nanoseconds tickBase_{0};    // start of the current, unfinished 10 ms period
    int refreshHertz_ = 0;
    int64_t lastRefreshPeriod_ = -1;  // the display period of the last presented frame
};

}  // namespace zb
