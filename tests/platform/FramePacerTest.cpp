#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zb {
namespace {

using std::chrono::milliseconds;

struct Tally {
    int frames = 0;
    int ticks = 0;
    int presented = 0;
};

// Polls the pacer every `step` of fake time for `duration`.
Tally Drive(FramePacer& pacer, SimulatedClock& clock, Nanoseconds duration, Nanoseconds step) {
    Tally run;
    for (Nanoseconds t{0}; t < duration; t += step) {
        clock.advance(step);
        const PacerStep s = pacer.poll();
        run.frames += s.frameDue ? 1 : 0;
        run.ticks += s.raceTicks;
        run.presented += s.present ? 1 : 0;
    }
    return run;
}

TEST(FramePacer, RunsNinetyFramesASecondWhenPolledOften) {
    SimulatedClock clock;
    FramePacer pacer(clock.source());
    const Tally run = Drive(pacer, clock, std::chrono::seconds(10), std::chrono::microseconds(250));
    EXPECT_NEAR(run.frames, 900, 1);
    EXPECT_EQ(run.ticks, 0) << "the race timer starts disabled";
}

TEST(FramePacer, NeverRunsFramesCloserThanOneHundredTwentiethOfASecond) {
    SimulatedClock clock;
    FramePacer pacer(clock.source());
    Nanoseconds last{-1'000'000'000};
    for (int i = 0; i < 20000; ++i) {
        // Irregular polling, as on a busy machine: some polls late, most early.
        clock.advance(std::chrono::microseconds(i % 7 == 0 ? 17000 : 300));
        if (pacer.poll().frameDue) {
            EXPECT_GE(clock.now() - last, Nanoseconds(1'000'000'000 / 120)) << "at poll " << i;
            last = clock.now();
        }
    }
}

TEST(FramePacer, AStallGivesAtMostOneCatchUpFrame) {
    SimulatedClock clock;
    FramePacer pacer(clock.source());
    Drive(pacer, clock, std::chrono::seconds(1), milliseconds(1));

    clock.advance(milliseconds(500));  // the machine froze for half a second
    const Tally afterStall = Drive(pacer, clock, milliseconds(30), milliseconds(1));
    // 30 ms after the stall: the frame due now, one catch-up frame, and the normal frames.
    EXPECT_LE(afterStall.frames, 4);

    const Tally later = Drive(pacer, clock, std::chrono::seconds(1), milliseconds(1));
    EXPECT_NEAR(later.frames, 90, 1);
}

TEST(FramePacer, RaceTicksCountTenMillisecondsAndCatchUpAfterASlowFrame) {
    SimulatedClock clock;
    FramePacer pacer(clock.source());
    pacer.setRaceTimerEnabled(true);
    clock.advance(milliseconds(9));
    EXPECT_EQ(pacer.poll().raceTicks, 0);
    clock.advance(milliseconds(1));
    EXPECT_EQ(pacer.poll().raceTicks, 1);
    clock.advance(milliseconds(57));  // a slow frame
    EXPECT_EQ(pacer.poll().raceTicks, 5);
    clock.advance(milliseconds(3));   // the 7 ms left over count toward the next tick
    EXPECT_EQ(pacer.poll().raceTicks, 1);
}

TEST(FramePacer, NoRaceTicksAccumulateWhileDisabled) {
    SimulatedClock clock;
    FramePacer pacer(clock.source());
    pacer.setRaceTimerEnabled(true);
    clock.advance(milliseconds(25));
    EXPECT_EQ(pacer.poll().raceTicks, 2);

    pacer.setRaceTimerEnabled(false);  // paused
    clock.advance(std::chrono::seconds(3));
    EXPECT_EQ(pacer.poll().raceTicks, 0);
    clock.advance(milliseconds(40));
    EXPECT_EQ(pacer.poll().raceTicks, 0);

    pacer.setRaceTimerEnabled(true);  // resumed: a fresh period starts now
    clock.advance(milliseconds(9));
    EXPECT_EQ(pacer.poll().raceTicks, 0);
    clock.advance(milliseconds(1));
    EXPECT_EQ(pacer.poll().raceTicks, 1);
}

TEST(FramePacer, SimulatedFramesGiveExactlyOneHundredTicksPerNinetyFrames) {
    SimulatedClock clock;
    FramePacer pacer(clock.source());
    pacer.setRaceTimerEnabled(true);
    Tally run;
    for (int i = 0; i < 900; ++i) {
        clock.advanceFrame();
        const PacerStep s = pacer.poll();
        run.frames += s.frameDue ? 1 : 0;
        run.ticks += s.raceTicks;
        run.presented += s.present ? 1 : 0;
        if (i == 89) {
            EXPECT_EQ(run.ticks, 100);
        }
    }
    EXPECT_EQ(run.frames, 900) << "each simulated frame is due exactly once";
    EXPECT_EQ(run.ticks, 1000);
}

TEST(FramePacer, TellsHowLongToWaitForTheNextFrame) {
    SimulatedClock clock;
    FramePacer pacer(clock.source());
    EXPECT_TRUE(pacer.poll().frameDue);
    EXPECT_EQ(pacer.timeUntilNextFrame(), Nanoseconds(11'111'111));
    clock.advance(milliseconds(11));
    EXPECT_EQ(pacer.timeUntilNextFrame(), Nanoseconds(111'111));
    clock.advance(milliseconds(5));
    EXPECT_EQ(pacer.timeUntilNextFrame(), Nanoseconds(0));
}

TEST(FramePacer, WithVsyncTheGameRunsNinetyFramesAndPresentsAsTheDisplayRefreshes) {
    const struct {
        int hertz, presented;
    } cases[] = {{0, 900}, {60, 600}, {50, 500}, {144, 900}};
    for (const auto& c : cases) {
        SimulatedClock clock;
        FramePacer pacer(clock.source());
        pacer.setDisplayRefresh(c.hertz);
        const Tally run = Drive(pacer, clock, std::chrono::seconds(10), std::chrono::microseconds(250));
        EXPECT_NEAR(run.frames, 900, 1) << c.hertz << " Hz";
        EXPECT_NEAR(run.presented, c.presented, 1) << c.hertz << " Hz";
    }
}

// A presented frame waits in the renderer for the display's next refresh, which the grid's
// origin does not line up with; the display may also run a little slower than it says.
TEST(FramePacer, WithVsyncPresentsThatWaitForTheDisplayStillLeaveNinetyFramesASecond) {
    const struct {
        int told;
        double real;  // refreshes a second
    } cases[] = {{60, 60.0}, {60, 59.94}, {50, 50.0}, {75, 75.0}, {144, 144.0}};
    for (const auto& c : cases) {
        SimulatedClock clock;
        FramePacer pacer(clock.source());
        pacer.setDisplayRefresh(c.told);
        const double refresh = 1e9 / c.real;
        const double phase = refresh / 3;  // the first refresh after the origin
        double nextRefresh = phase;
        int frames = 0, presented = 0;
        while (clock.now() < std::chrono::seconds(10)) {
            clock.advance(std::chrono::microseconds(250));
            const PacerStep s = pacer.poll();
            if (!s.frameDue) continue;
            ++frames;
            if (!s.present) continue;
            ++presented;
            // The frame is shown at the first refresh not yet taken, and the call returns then.
            while (nextRefresh < static_cast<double>(clock.now().count())) nextRefresh += refresh;
            clock.advance(Nanoseconds(static_cast<int64_t>(nextRefresh) - clock.now().count()));
            nextRefresh += refresh;
        }
        EXPECT_NEAR(frames, 900, 2) << c.told << " Hz told, " << c.real << " real";
        EXPECT_NEAR(presented, std::min(c.real, 90.0) * 10, 3) << c.told << " Hz told, " << c.real << " real";
    }
}

}  // namespace
}  // namespace zb
