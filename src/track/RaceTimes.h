#pragma once
#include "track/RaceTime.h"

namespace zb {

// True when a is equal to or slower than b (minutes, then seconds, then hundredths).
bool IsNotFaster(const TRaceTime& a, const TRaceTime& b);

// A time as hundredths of a second, and back.
constexpr int HundredthsOf(const TRaceTime& t) { return (t.Minutes * 60 + t.Seconds) * 100 + t.Hundredths; }
constexpr TRaceTime RaceTimeOf(int hundredths) { return TRaceTime{hundredths % 100, hundredths / 100 % 60, hundredths / 6000}; }

}  // namespace zb
