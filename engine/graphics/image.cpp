/*
 * Tells PNG from JPEG by the leading bytes, then either reads the pixel size straight from the
 * header or decodes to premultiplied RGBA8. readImageSize() parses the bytes itself without a
 * library, while decodeImage() hands them to libpng's simplified API or to libjpeg. Both routes
 * hold the size to kMaxImageSide, and the decoders do so before they allocate pixels. Failure is
 * an empty optional, and decodeImage() adds a line of text; libjpeg's errors get there through a
 * longjmp.
 */
#include "engine/graphics/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace eng {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool isPng(std::span<const uint8_t> b) {
  return b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0;
}
bool isJpeg(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

uint32_t bigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t bigEndian16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

bool sizeAllowed(long w, long h) { return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide; }

std::optional<ImageSize> pngSize(std::span<const uint8_t> b) {
  // The first chunk is IHDR: length, "IHDR", width, height.
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  // A value of 2^31 or more turns negative where long has 32 bits and stays huge where it has 64;
  // sizeAllowed() refuses it either way.
  const long w = bigEndian32(b.data() + 16), h = bigEndian32(b.data() + 20);
  if (!sizeAllowed(w, h)) return std::nullopt;
  return ImageSize{int(w), int(h)};
}

bool isStartOfFrame(uint8_t marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Hops from marker to marker, past the two-byte start marker, until a frame header gives the size.
// A segment's length counts its own two bytes but not the marker: a segment at 2 with length 16
// puts the next marker at 2 + 2 + 16 = 20.
std::optional<ImageSize> jpegSize(std::span<const uint8_t> b) {
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xff) return std::nullopt;
    const uint8_t marker = b[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone: the bytes after them are the next marker, not a length.
    if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
      i += 2;
      continue;
    }
    const uint16_t length = bigEndian16(&b[i + 2]);
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      // Marker, length and a precision byte come before height and width, which end at i + 9; the
      // loop condition has proved only four bytes.
      if (i + 9 > b.size()) return std::nullopt;
      const long h = bigEndian16(&b[i + 5]), w = bigEndian16(&b[i + 7]);
      if (!sizeAllowed(w, h)) return std::nullopt;
      return ImageSize{int(w), int(h)};
    }
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // end, or scan data before any frame
    i += 2 + length;
  }
  return std::nullopt;
}

// Rounds to the nearest: 200 at alpha 128 becomes (25600 + 127) / 255 = 100. At alpha 0 the colour
// becomes 0.
void premultiply(std::vector<uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) rgba[i + c] = uint8_t((rgba[i + c] * a + 127) / 255);
  }
}

std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string_view name, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) ||
      !sizeAllowed(png.width, png.height)) {
    error = std::string(name) + ": not a readable PNG" + (png.message[0] ? std::string(" (") + png.message + ")" : "");
    png_image_free(&png);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  Image image{int(png.width), int(png.height), {}};
  // PNG_IMAGE_SIZE depends on png.format, so the format has to be set first.
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    error = std::string(name) + ": damaged PNG (" + png.message + ")";
    png_image_free(&png);
    return std::nullopt;
  }
  premultiply(image.rgba);
  return image;
}

// base must stay the first member: jpegFail() receives a pointer to it and casts that back to the
// whole struct.
struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect error_exit to return, so this jumps to the setjmp in decodeJpegInto().
void jpegFail(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}
// Warnings are dropped, so damage that libjpeg can work around still counts as a decoded picture.
void jpegQuiet(j_common_ptr, int) {}

// Fills image or sets message; kept free of objects with destructors between
// setjmp and the calls that may jump back.
bool decodeJpegInto(std::span<const uint8_t> bytes, Image& image, char* message) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jpegFail;
  errors.base.emit_message = jpegQuiet;
  if (setjmp(errors.jump)) {
    std::memcpy(message, errors.message, sizeof errors.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!sizeAllowed(info.image_width, info.image_height)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "size %ux%u out of range", info.image_width, info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Belongs between jpeg_read_header(), which sets the default colour space, and
  // jpeg_start_decompress(), which acts on it. This format fills alpha with 255.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  image.width = int(info.output_width);
  image.height = int(info.output_height);
  image.rgba.resize(std::size_t(image.width) * image.height * 4);
  // jpeg_read_scanlines() advances output_scanline, which both ends the loop and picks the next
  // row.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.rgba.data() + std::size_t(info.output_scanline) * image.width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes, std::string_view name, std::string& error) {
  Image image;
  char message[JMSG_LENGTH_MAX] = {};
  if (!decodeJpegInto(bytes, image, message)) {
    error = std::string(name) + ": damaged JPEG (" + message + ")";
    return std::nullopt;
  }
  return image;  // no alpha: already premultiplied
}

}  // namespace

std::optional<ImageSize> readImageSize(std::span<const uint8_t> bytes) {
  if (isPng(bytes)) return pngSize(bytes);
  if (isJpeg(bytes)) return jpegSize(bytes);
  return std::nullopt;
}

std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string_view name, std::string& error) {
  if (isPng(bytes)) return decodePng(bytes, name, error);
  if (isJpeg(bytes)) return decodeJpeg(bytes, name, error);
  error = std::string(name) + ": not a PNG or JPEG picture";
  return std::nullopt;
}

}  // namespace eng
