#pragma once
// Pictures in memory as RGBA8, top row first; PNG and JPEG in, PNG out.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4 bytes, top row first
};

// Decodes PNG or JPEG, told apart by their signatures. Alpha stays straight.
// name labels the one-line message in error (a path, or what the bytes are).
std::optional<Image> decodeImage(std::span<const uint8_t> bytes, const std::string& name,
                                 std::string& error);
std::optional<Image> loadImage(const std::string& path, std::string& error);

// Scales colour by alpha in place: the form every texture is kept in.
void premultiplyAlpha(Image& image);

bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace eng::render
