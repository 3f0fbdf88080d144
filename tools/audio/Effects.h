#pragma once
// The game's six sound effects, each made from scratch by a recipe.
#include <span>
#include <string_view>

#include "Synth.h"

namespace zb::audio {

struct EffectRecipe {
    std::string_view file;  // under "Sounds/"
    Signal (*make)();
};

std::span<const EffectRecipe> EffectRecipes();

}  // namespace zb::audio
