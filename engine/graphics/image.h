#pragma once
// The engine's picture decoder: PNG and JPEG bytes, told apart by their
// signatures, into RGBA8 with premultiplied alpha, top row first.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4 bytes, premultiplied
};

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Largest side we accept (our atlas pages are at most 2048): keeps a damaged
// header from asking for a gigabyte of pixels.
inline constexpr int kMaxImageSide = 4096;

// The pixel size from the file header alone, without decoding.
std::optional<ImageSize> readImageSize(std::span<const uint8_t> bytes);

// Null with one line in error naming `name` (the file) and what is wrong.
std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string_view name,
                                 std::string& error);

}  // namespace eng
