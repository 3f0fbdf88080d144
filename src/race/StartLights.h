#pragma once
// The traffic lights of the race start, counted in frames of the race screen.
namespace zb {

struct Game;

constexpr int kGreenLightFrame = 250;   // controls, drivers and clocks start
constexpr int kLightsOutFrame = 300;    // the start arrows go
constexpr int kLastCountedFrame = 300;  // the start counter stops at 301

// Draws the lights of frame c over the sprites and plays its signal, if any.
void ShowStartLights(Game& game, int c);

}  // namespace zb
