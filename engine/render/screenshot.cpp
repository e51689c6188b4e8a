/*
 * Copies pixels from the bound framebuffer into an Image and writes images as RGBA PNGs. Rows are
 * flipped on reading, so the writer can take them as they stand.
 */
#include "engine/render/screenshot.h"

#include <png.h>

#include <algorithm>

#include "engine/render/gl.h"

namespace eng::render {

Image readPixels(int x, int y, int width, int height) {
  Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  if (image.rgba.empty()) return image;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  GB_GL_CHECK("read pixels");
  // GL hands rows bottom first.
  const size_t row = static_cast<size_t>(width) * 4;
  // Swaps rows in place from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row
  // 2 stays. A single row needs no swap.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  return image;
}

bool writePng(const std::string& path, const Image& image, std::string& error) {
  // libpng is given no buffer length, so the size is checked here; a short buffer would be read
  // past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = path + ": no picture to write";
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    error = path + ": cannot write PNG (" + png.message + ")";
    return false;
  }
  return true;
}

}  // namespace eng::render
