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

  // Replaces the w × h pixels at (x, y), rows counted from the top. The
  // version stays: where texels that were drawn from change, call changed().
  void update(int x, int y, int w, int h, const uint8_t* rgba, Alpha alpha);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  unsigned id() const { return id_; }
  // This texture among all the process made, never reused (GL reuses ids).
  uint64_t serial() const { return serial_; }
  // Changes whenever texels that may have been drawn from change, so that a
  // quad of the same serial, version and texture coordinates shows the same.
  uint64_t version() const { return version_; }
  // A new version: the texels changed.
  void changed();
  // The version of a render target holding a drawing of that hash: the same
  // drawing again, the same version.
  static uint64_t drawnVersion(uint64_t drawing) { return drawing | kDrawnBit; }
  void setDrawnVersion(uint64_t version) { version_ = version; }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Texture(int width, int height, const uint8_t* premultipliedRgba);
  static constexpr uint64_t kDrawnBit = uint64_t{1} << 63;  // apart from changed()'s count
  unsigned id_ = 0;
  int width_ = 0;
  int height_ = 0;
  uint64_t serial_ = 0;
  uint64_t version_ = 0;
};

}  // namespace eng::render
