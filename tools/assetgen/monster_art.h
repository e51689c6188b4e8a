// The doughnut monsters, shared by the board frames, the palette pictures, the target pictures
// and the item art. Drawn in a 104 × 104 unit box.
#pragma once

#include "tools/assetgen/draw.h"

#include <string>

namespace assetgen {

constexpr int kMonsterCount = 8;
// Colour words of the frame names, by piece image index.
extern const char* const kMonsterNames[kMonsterCount];
// The monster's glaze colour.
Rgb monsterColour(int index);
// A monster of the given pixel size (square), with its soft shadow.
Surface monsterPicture(int index, int size);

}  // namespace assetgen
