// Sprite-frame atlases: frames packed onto one page, described by an XML property list
// ("format" 2: frames by name with their rectangles, never rotated).
#pragma once

#include "tools/assetgen/draw.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct AtlasFrame {
    std::string name;
    Surface picture;
};

// Writes <plist> and its page next to it (same stem, ".png"). False after a message when the
// frames do not fit on one 2048 × 2048 page or a file cannot be written.
bool writeAtlas(const std::filesystem::path& plist, const std::vector<AtlasFrame>& frames);

}  // namespace assetgen
