/*
 * Compares race times field by field from minutes down, so equal times count as not faster.
 */
#include "track/RaceTimes.h"

namespace zb {

bool IsNotFaster(const TRaceTime& a, const TRaceTime& b) {
    if (b.Minutes != a.Minutes) return b.Minutes < a.Minutes;
    if (b.Seconds != a.Seconds) return b.Seconds < a.Seconds;
    if (b.Hundredths != a.Hundredths) return b.Hundredths < a.Hundredths;
    return true;
}

}  // namespace zb
