#pragma once
#include <map>
#include <string>

#include "tools/soundgen/synth.h"

namespace soundgen {

// Music is stereo and loops: the last sample runs straight on into the first.
using MusicRecipe = Stereo (*)();

// The music loops this generator can make, by file name.
const std::map<std::string, MusicRecipe>& musicRecipes();

}  // namespace soundgen
