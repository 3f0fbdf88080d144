/*
 * Checks IsNotFaster, which is true when the first time is equal to or slower than the second.
 */
#include "track/RaceTimes.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

TEST(IsNotFaster, ComparesMinutesThenSecondsThenHundredths) {
    struct Case {
        TRaceTime a, b;
        bool notFaster;
    };
    // The third field outweighs the second, and the second outweighs the first. Any time beats
    // kNoTime.
    const Case cases[] = {
        {{99, 59, 0}, {0, 0, 1}, false},
        {{0, 0, 1}, {99, 59, 0}, true},
        {{12, 30, 1}, {12, 30, 1}, true},
        {{11, 30, 1}, {12, 30, 1}, false},
        {{13, 30, 1}, {12, 30, 1}, true},
        {{99, 29, 1}, {0, 30, 1}, false},
        {{0, 0, 5}, kNoTime, false},
        {kNoTime, {0, 0, 5}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNotFaster(c.a, c.b), c.notFaster)
            << c.a.Minutes << ":" << c.a.Seconds << "." << c.a.Hundredths << " vs " << c.b.Minutes << ":"
            << c.b.Seconds << "." << c.b.Hundredths;
}

}  // namespace
}  // namespace zb
