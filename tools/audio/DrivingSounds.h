#pragma once
// The sounds of driving: loops the game plays continuously at a level (and for the engines a
// pitch) that follow the cars, and a one-shot thud for impacts.
#include "Effects.h"

namespace zb::audio {

// The engine loop fires at this rate when played at its natural speed; the game plays it
// faster or slower to follow the car.
constexpr double kEngineLoopFiringHz = 60;

std::span<const EffectRecipe> DrivingRecipes();

}  // namespace zb::audio
