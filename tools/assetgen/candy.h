// Candy panels and buttons: the rounded, glossy, softly shadowed shapes of the interface.
#pragma once

#include "tools/assetgen/draw.h"

namespace assetgen {

// A glossy rounded plate of the given size and colour, with outline and soft shadow.
Surface candyPlate(int w, int h, double radius, Rgb colour, Rgb outline);
// A round candy button with room for an icon drawn afterwards.
void candyDisc(const Canvas& c, double cx, double cy, double r, Rgb colour, Rgb outline);

}  // namespace assetgen
