/*
 * Tests the race clock helpers: AddHundredth carries 99 hundredths into a second and 59 seconds
 * into a minute, and FormatRaceTime pads seconds and hundredths to two digits but not minutes.
 */
#include <gtest/gtest.h>

#include "race/RaceClock.h"

namespace zb {
namespace {

struct Tick {
    TRaceTime before, after;
};

class RaceClockTick : public testing::TestWithParam<Tick> {};

TEST_P(RaceClockTick, AddsOneHundredthCarryingIntoSecondsAndMinutes) {
    TRaceTime t = GetParam().before;
    AddHundredth(t);
    EXPECT_EQ(t, GetParam().after);
}

// TRaceTime lists hundredths, seconds, minutes; the last case shows minutes run past 999 with no
// cap.
INSTANTIATE_TEST_SUITE_P(Clock, RaceClockTick,
                         testing::Values(Tick{{0, 0, 0}, {1, 0, 0}},       // 0:00:00 -> 0:00:01
                                         Tick{{99, 0, 0}, {0, 1, 0}},      // 0:00:99 -> 0:01:00
                                         Tick{{99, 59, 0}, {0, 0, 1}},     // 0:59:99 -> 1:00:00
                                         Tick{{99, 34, 12}, {0, 35, 12}},  // 12:34:99 -> 12:35:00
                                         Tick{{99, 59, 999}, {0, 0, 1000}}));

TEST(RaceClockText, PadsSecondsAndHundredthsButNotMinutes) {
    EXPECT_EQ(FormatRaceTime(TRaceTime{5, 7, 0}), "0:07:05");
    EXPECT_EQ(FormatRaceTime(TRaceTime{99, 34, 12}), "12:34:99");
}

}  // namespace
}  // namespace zb
