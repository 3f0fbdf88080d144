#pragma once
// Sprite::Tag values: which world objects a sprite belongs to, for the world shift and the
// ground probes, without RTTI. A class may carry several.
#include <cstdint>

namespace zb::tag {

constexpr uint32_t RoadPart = 1u << 0;
constexpr uint32_t RoadPaint = 1u << 1;
constexpr uint32_t RoadRock = 1u << 2;
constexpr uint32_t Background = 1u << 3;
constexpr uint32_t CheckLine = 1u << 4;
constexpr uint32_t FinishLine = 1u << 5;

// Everything ShiftWorld moves besides the computer cars.
constexpr uint32_t TrackScenery = RoadPart | RoadPaint | RoadRock | Background | CheckLine | FinishLine;
// What the ground probes count as road.
constexpr uint32_t Road = RoadPart | RoadPaint;

}  // namespace zb::tag
