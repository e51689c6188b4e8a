/*
 * Makes textures from picture files, raw pixels or as render targets. For a file, only the size is
 * read at creation; the pixels are decoded at the first getPixels() call, which reads the file
 * again. The decoded flag records that no decoding is due, so later calls return the stored bytes.
 */
#include "engine/graphics/texture2d.h"

#include <fstream>

#include "engine/graphics/image.h"
#include "engine/services/log.h"

namespace eng {
namespace {

constexpr int kFallbackSide = 8;

// Ids start at 1 and are not reused when a texture dies.
uint64_t nextId() {
  static uint64_t counter = 0;
  return ++counter;
}

Texture2D::DestroyHook& destroyHook() {
  static Texture2D::DestroyHook hook;
  return hook;
}

// A file that cannot be opened gives an empty vector, which createWithFile() uses to choose its
// message.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> magenta(int width, int height) {
  std::vector<uint8_t> rgba(std::size_t(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 255;
    rgba[i + 1] = 0;
    rgba[i + 2] = 255;
    rgba[i + 3] = 255;
  }
  return rgba;
}

}  // namespace

Texture2D::Texture2D() : id_(nextId()) {}

Texture2D::~Texture2D() {
  // Runs while the id and the other members are still intact, so the hook can read them.
  if (destroyHook()) destroyHook()(*this);
}

void Texture2D::setDestroyHook(DestroyHook hook) { destroyHook() = std::move(hook); }

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
  const std::vector<uint8_t> bytes = readFile(fullPath);
  const std::optional<ImageSize> size = readImageSize(bytes);
  if (!size) {
    log(LogLevel::Warn, "graphics", "%s: %s", fullPath.c_str(),
        bytes.empty() ? "cannot read the picture" : "not a PNG or JPEG picture");
    return nullptr;
  }
  auto* texture = new Texture2D();
  texture->path_ = fullPath;
  texture->width_ = size->width;
  texture->height_ = size->height;
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
  auto* texture = new Texture2D();
  texture->setPixels(width, height, std::move(rgba), premultiplied);
  texture->version_ = 1;
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
  auto* texture = new Texture2D();
  texture->width_ = width;
  texture->height_ = height;
  // Keeps getPixels() from trying to decode a file: a target has no path, and its pixel vector
  // stays empty.
  texture->decoded_ = true;
  texture->renderTarget_ = true;
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createKeptRenderTarget(int width, int height) {
  Texture2D* texture = createRenderTarget(width, height);
  texture->kept_ = true;
  return texture;
}

Texture2D* Texture2D::createFallback() {
  return createWithPixels(kFallbackSide, kFallbackSide, magenta(kFallbackSide, kFallbackSide));
}

const std::vector<uint8_t>& Texture2D::getPixels() {
  if (decoded_) return pixels_;
  decoded_ = true;
  std::string error;
  std::optional<Image> image = decodeImage(readFile(path_), path_, error);
  // The size from the header may already be in use, so a file that has since changed size is
  // refused.
  if (image && image->width == width_ && image->height == height_) {
    pixels_ = std::move(image->rgba);
    return pixels_;
  }
  if (image) error = path_ + ": picture changed size since it was loaded";
  log(LogLevel::Warn, "graphics", "%s", error.c_str());
  pixels_ = magenta(width_, height_);
  return pixels_;
}

void Texture2D::setPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
  // An 8×8 picture needs exactly 256 bytes. On a mismatch the old size, pixels and version all
  // stay.
  if (rgba.size() != std::size_t(width) * height * 4) {
    log(LogLevel::Warn, "graphics", "texture pixels: %zu bytes for %dx%d, ignored", rgba.size(), width, height);
    return;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  premultiplied_ = premultiplied;
  decoded_ = true;
  ++version_;
}

}  // namespace eng
