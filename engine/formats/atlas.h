#pragma once
// Sprite atlases: property lists in the common sprite-sheet layout.
//
// Formats 0, 1 and 2 of "metadata"/"format" are read (a file without
// "metadata" is format 0). See docs/formats/atlas.md.
#include <map>
#include <string>
#include <string_view>

#include "engine/formats/format_types.h"
#include "engine/formats/parse_result.h"

namespace eng {

struct AtlasFrame {
  Rect2F rect;             // in the texture, pixels from its top-left; unrotated width/height
  Point2F offset;          // of the trimmed centre from the untrimmed centre, y up
  bool rotated = false;    // stored turned 90° clockwise: occupies height × width in the texture
  Size2F sourceSize;       // untrimmed size
  Rect2F sourceColorRect;  // trimmed part within the untrimmed picture (format 2; else derived)
};

struct AtlasData {
  int format = 0;
  std::string textureFileName;      // as written; relative to the atlas's folder
  std::string realTextureFileName;  // empty when absent
  Size2F textureSize;               // zero when the file does not say
  std::map<std::string, AtlasFrame, std::less<>> frames;
};

inline constexpr float kMaxAtlasCoordinate = 16384;

Parsed<AtlasData> parseAtlas(std::string_view bytes, std::string_view sourceName);

}  // namespace eng
