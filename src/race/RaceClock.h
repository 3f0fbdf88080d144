#pragma once
// The race clocks: one hundredth per tick of the 10 ms race timer.
#include <string>

#include "track/RaceTime.h"

namespace zb {

struct RaceWorld;

// Adds one hundredth; seconds roll into minutes, minutes have no upper limit.
void AddHundredth(int& hundredths, int& seconds, int& minutes);
inline void AddHundredth(TRaceTime& t) { AddHundredth(t.Hundredths, t.Seconds, t.Minutes); }

// "m:ss:hh", two-digit fields padded with a leading zero.
std::string FormatRaceTime(int minutes, int seconds, int hundredths);
inline std::string FormatRaceTime(const TRaceTime& t) { return FormatRaceTime(t.Minutes, t.Seconds, t.Hundredths); }

// One tick of the race timer: the player's lap clock (while it runs) and every car's race clock.
void RaceTimerTimer(RaceWorld& world);

}  // namespace zb
