#pragma once
// The renderer's GLSL programs. Every program takes the same vertex layout:
// a_position (design points), a_texCoord, a_color (premultiplied, normalised)
// and a_slot, the sampler (of kTextureSlots, bound to texture units 0 up)
// that the quad's texture is on.
#include <array>
#include <memory>
#include <string>

#include "engine/render/design_mapping.h"
#include "engine/render/types.h"

namespace eng::render {

inline constexpr unsigned kPositionAttribute = 0;
inline constexpr unsigned kTexCoordAttribute = 1;
inline constexpr unsigned kColorAttribute = 2;
inline constexpr unsigned kSlotAttribute = 3;
// All that GL ES 2.0 promises a fragment shader.
inline constexpr int kTextureSlots = 8;

class ShaderProgram {
 public:
  // Null with the compiler's or linker's log, labelled with name, in error.
  static std::unique_ptr<ShaderProgram> build(const std::string& name, const std::string& vertexSource,
                                              const std::string& fragmentSource, bool gles, std::string& error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const;
  void setProjection(const Mat4& m) const;
  void setThreshold(float threshold) const;  // ignored by programs without one

 private:
  explicit ShaderProgram(unsigned id);
  unsigned id_;
  int projection_ = -1;
  int threshold_ = -1;
};

// The programs of each ShaderKind, one for each number of sampler slots read.
class ShaderLibrary {
 public:
  static std::unique_ptr<ShaderLibrary> build(bool gles, std::string& error);
  // The program of that kind that reads slots samplers (1 to kTextureSlots).
  const ShaderProgram& get(ShaderKind kind, int slots) const {
    return *programs_[static_cast<size_t>(kind)][static_cast<size_t>(slots - 1)];
  }
  void setProjection(const Mat4& m) const;

 private:
  // By kind, then by slots less one.
  std::array<std::array<std::unique_ptr<ShaderProgram>, kTextureSlots>, 2> programs_;
};

}  // namespace eng::render
