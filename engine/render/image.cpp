/*
 * Decodes PNG and JPEG bytes to tightly packed 8-bit RGBA, premultiplies pixels and writes PNGs.
 * loadImage reads a whole file and hands it to decodeImage, which picks the decoder from the
 * leading bytes, so the file's extension does not matter. Both decoders check the size in the
 * header before they allocate pixels. Failures come back as an empty optional or false, with a
 * message in error that begins with the name or path. Decoding does not premultiply;
 * premultiplyAlpha is a separate step for the caller.
 */
#include "engine/render/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// clang-format off: jpeglib.h needs FILE and size_t declared before it
#include <jpeglib.h>
#include <png.h>
// clang-format on

namespace eng::render {
namespace {

// Larger than any texture a GL ES 2.0 device takes: refuse before allocating.
constexpr int kMaxSide = 16384;

bool isPng(std::span<const uint8_t> b) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

bool isJpeg(std::span<const uint8_t> b) {
  return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

std::optional<Image> decodePng(std::span<const uint8_t> bytes, const std::string& name,
                               std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = name + ": unreadable PNG (" + png.message + ")";
    return std::nullopt;
  }
  if (png.width > kMaxSide || png.height > kMaxSide) {
    error = name + ": PNG of " + std::to_string(png.width) + " x " + std::to_string(png.height) +
            " pixels is too large";
    // A started read holds libpng state that png_image_finish_read would have released; leaving
    // before that call must free it here.
    png_image_free(&png);
    return std::nullopt;
  }
  // PNG_IMAGE_SIZE depends on the format, so the format is set first: at 4 bytes a pixel, 100 x 50
  // pixels need 20000 bytes.
  png.format = PNG_FORMAT_RGBA;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    error = name + ": broken PNG (" + png.message + ")";
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

// libjpeg only knows the manager; onJpegError casts that pointer back to the whole struct, which
// works because manager is the first member.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// error_exit must not return to libjpeg, so this jumps to the setjmp in decodeJpegInto, whose
// frame must still be on the stack.
void onJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// libjpeg reports fatal errors by longjmp: nothing here has a destructor, and
// the pixels live in the caller's frame.
bool decodeJpegInto(std::span<const uint8_t> bytes, Image* out, char* message) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = onJpegError;
  if (setjmp(errors.jump)) {
    std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.image_width > kMaxSide || info.image_height > kMaxSide) {
    std::snprintf(message, JMSG_LENGTH_MAX, "JPEG of %u x %u pixels is too large", info.image_width,
                  info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  // JCS_EXT_RGBA is a libjpeg-turbo extension that writes an opaque alpha byte, so rows fit Image
  // without conversion. It must be set after the header is read, which resets the output colour
  // space, and before decompression starts.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->rgba.resize(static_cast<size_t>(out->width) * out->height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->rgba.data() + static_cast<size_t>(info.output_scanline) * out->width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::optional<Image> decodeImage(std::span<const uint8_t> bytes, const std::string& name,
                                 std::string& error) {
  if (isPng(bytes)) return decodePng(bytes, name, error);
  if (isJpeg(bytes)) {
    Image image;
    char message[JMSG_LENGTH_MAX] = {};
    if (decodeJpegInto(bytes, &image, message)) return image;
    error = name + ": broken JPEG (" + message + ")";
    return std::nullopt;
  }
  error = name + ": neither PNG nor JPEG";
  return std::nullopt;
}

std::optional<Image> loadImage(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open";
    return std::nullopt;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  return decodeImage(bytes, path, error);
}

// Scales each colour by alpha / 255, rounding to nearest through the added 127: 200 at alpha 128
// gives 25727 / 255 = 100. Alpha 0 gives black. A second call on the same image would darken its
// translucent pixels again.
void premultiplyAlpha(Image& image) {
  uint8_t* p = image.rgba.data();
  for (size_t i = 0, n = image.rgba.size(); i + 3 < n; i += 4) {
    const unsigned a = p[i + 3];
    if (a == 255) continue;
    p[i] = static_cast<uint8_t>((p[i] * a + 127) / 255);
    p[i + 1] = static_cast<uint8_t>((p[i + 1] * a + 127) / 255);
    p[i + 2] = static_cast<uint8_t>((p[i + 2] * a + 127) / 255);
  }
}

bool writePng(const std::string& path, const Image& image, std::string& error) {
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
