#pragma once
// Race clocks to the hundredth.
namespace zb {

struct TRaceTime {
    int Hundredths = 0;  // 0..99
    int Seconds = 0;     // 0..59
    int Minutes = 0;     // 1000 stands for a time not yet set

    bool operator==(const TRaceTime&) const = default;
};

constexpr int kNoTimeMinutes = 1000;
constexpr TRaceTime kNoTime{0, 0, kNoTimeMinutes};

struct TRaceResult {
    int CarId = 0;  // 100 for the player, otherwise the computer car's Number
    int Hundredths = 0;
    int Seconds = 0;
    int Minutes = 0;
};

constexpr int kPlayerCarId = 100;

}  // namespace zb
