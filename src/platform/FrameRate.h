#pragma once
// The game's two clocks: frames and the race timer.
namespace zb {

inline constexpr int kFramesPerSecond = 90;
inline constexpr int kRaceTicksPerSecond = 100;  // one race clock tick every 10 ms

}  // namespace zb
