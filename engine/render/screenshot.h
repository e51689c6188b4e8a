#pragma once
// Reading back what was drawn.
#include "engine/render/image.h"

namespace eng::render {

// A rectangle of the bound framebuffer (x, y from its bottom-left pixel) as
// RGBA, top row first.
Image readPixels(int x, int y, int width, int height);

}  // namespace eng::render
