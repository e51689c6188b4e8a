#pragma once
// How the layout names the game asks for map to our files.
//
// The game names layouts as "GameCsd/MainScene.csb" or "Texiao_wuxiao.csb";
// our files sit beside them in the asset folders with ".csb" replaced by
// ".layout.json" ("GameCsd/MainScene.layout.json"), and are then found
// through the asset search paths like any other file.
#include <string>
#include <string_view>

namespace eng {

inline constexpr std::string_view kLayoutFileSuffix = ".layout.json";

// "X.csb" → "X.layout.json"; a name already ending in ".layout.json" is kept;
// any other name gets the suffix appended ("X" → "X.layout.json").
std::string layoutFileFor(std::string_view name);

}  // namespace eng
