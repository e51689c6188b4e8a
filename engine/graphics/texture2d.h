#pragma once
// A picture as the scene graph sees it: its pixel size, and its pixels
// (premultiplied RGBA8, top row first) once someone needs them. A picture
// from a file reads only its header when created, so headless runs never
// decode; pixels are decoded on the first getPixels(). Text and generated
// pictures hand their pixels over directly; a render target has a size and
// no CPU pixels at all. A kept render target has a GPU copy of its own, so
// what was drawn into it stays across frames; the others share theirs.
//
// A Texture2D* is the texture handle of a QuadCommand. The GPU side uploads
// from it and uploads again when getVersion() changes; getId() is never
// reused, so a handle at a recycled address is told apart.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Texture2D : public Ref {
 public:
  // Null, with one log line naming the file, when it cannot be read or its
  // header is not a PNG or JPEG one.
  static Texture2D* createWithFile(const std::string& fullPath);
  static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                     bool premultiplied = true);
  static Texture2D* createRenderTarget(int width, int height);
  static Texture2D* createKeptRenderTarget(int width, int height);
  ~Texture2D() override;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  // One point per pixel.
  Size getContentSize() const { return Size(float(width_), float(height_)); }
  // The file it came from; empty for the others.
  const std::string& getPath() const { return path_; }

  // Decoded on first use. A file that fails to decode logs one line and
  // shows magenta at its size. Empty for a render target.
  const std::vector<uint8_t>& getPixels();
  bool isDecoded() const { return decoded_; }
  // New pixels (text changed, a picture redrawn): the version goes up.
  void setPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied = true);

  unsigned getVersion() const { return version_; }
  uint64_t getId() const { return id_; }
  bool hasPremultipliedAlpha() const { return premultiplied_; }
  bool isRenderTarget() const { return renderTarget_; }
  bool isKeptRenderTarget() const { return kept_; }

  // Told of every texture about to go, so the GPU side can free its copy.
  using DestroyHook = std::function<void(const Texture2D&)>;
  static void setDestroyHook(DestroyHook hook);

  // A solid magenta square that stands in for pictures that cannot be found.
  static Texture2D* createFallback();

 private:
  Texture2D();
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  bool decoded_ = false;
  bool premultiplied_ = true;
  bool renderTarget_ = false;
  bool kept_ = false;
  unsigned version_ = 1;
  uint64_t id_;
};

}  // namespace eng
