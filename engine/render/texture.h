#pragma once
// GL textures, always holding premultiplied RGBA8, linear filtering, clamped
// to the edge. Pictures arrive as pixels the engine's decoder made.
#include <cstdint>
#include <memory>

namespace eng::render {

enum class Alpha { Straight, Premultiplied };

class Texture {
 public:
  // Uploads pixels (width × height × 4 bytes, top row first); straight alpha is
  // premultiplied on the way.
  static std::shared_ptr<Texture> fromPixels(int width, int height, const uint8_t* rgba,
                                             Alpha alpha);
  // Uninitialised storage for a render target.
  static std::shared_ptr<Texture> renderable(int width, int height);

  // Replaces the w × h pixels at (x, y), rows counted from the top.
  void update(int x, int y, int w, int h, const uint8_t* rgba, Alpha alpha);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  unsigned id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Texture(int width, int height, const uint8_t* premultipliedRgba);
  unsigned id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace eng::render
