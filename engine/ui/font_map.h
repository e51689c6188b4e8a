#pragma once
// Text fonts by the names the game uses ("ttf/DFPHaiBaoW12-GB.ttf"): the
// asset folder's "fonts.map" maps each name to an installed font file, one
// "name=absolute path" a line (the first "=" separates; blank lines are
// skipped). A name the map lacks may still be a font file in the assets.
// A name found nowhere logs one line, once, and falls back to the system's
// WenQuanYi Micro Hei when it is installed.
#include <string>

namespace eng::ui {

inline constexpr const char* kFontMapFile = "fonts.map";
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The font file to open, or empty when there is none at all.
std::string resolveFontPath(const std::string& fontName);

}  // namespace eng::ui
