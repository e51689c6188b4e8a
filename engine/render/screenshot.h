#pragma once
// Reading back what was drawn, and keeping it as a PNG.
#include <string>

#include "engine/render/image.h"

namespace eng::render {

// A rectangle of the bound framebuffer (x, y from its bottom-left pixel) as
// RGBA, top row first.
Image readPixels(int x, int y, int width, int height);

// Writes the pixels as they stand. A frame read back from the screen is
// opaque, where premultiplied and straight alpha agree.
bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace eng::render
