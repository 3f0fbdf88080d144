#pragma once
#include "track/RaceTime.h"

namespace zb {

// True when a is equal to or slower than b (minutes, then seconds, then hundredths).
bool IsNotFaster(const TRaceTime& a, const TRaceTime& b);

}  // namespace zb
