#pragma once
#include <map>
#include <string>

#include "tools/soundgen/synth.h"

namespace soundgen {

// Every effect is mono, between 0.1 and 1 second long.
constexpr float kShortestEffect = 0.1f;
constexpr float kLongestEffect = 1.0f;

using EffectRecipe = Samples (*)();

// The effects this generator can make, by file name.
const std::map<std::string, EffectRecipe>& effectRecipes();

}  // namespace soundgen
