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

  // Makes the program current; the projection goes to GL only when it is
  // not the one the program already holds (version 0 is none).
  void use(const Mat4& projection, unsigned projectionVersion) const;
  void setThreshold(float threshold) const;  // ignored by programs without one

 private:
  explicit ShaderProgram(unsigned id);
  unsigned id_;
  mutable unsigned projectionVersion_ = 0;
  int projection_ = -1;
  int threshold_ = -1;
};

// The programs of each ShaderKind, one for each number of sampler slots read.
// Each is compiled on its first use: start-up pays only for the one-slot
// programs, which build() compiles to prove the driver takes our GLSL.
class ShaderLibrary {
 public:
  static std::unique_ptr<ShaderLibrary> build(bool gles, std::string& error);
  // The program of that kind that reads slots samplers (1 to kTextureSlots).
  const ShaderProgram& get(ShaderKind kind, int slots) const;
  // The projection every program draws with; each takes it up when next
  // used, so a frame pays only for the programs it draws with.
  void setProjection(const Mat4& m) const;
  // Makes one of this library's programs current, with the projection.
  void use(const ShaderProgram& program) const { program.use(projection_, projectionVersion_); }

 private:
  std::unique_ptr<ShaderProgram> compile(ShaderKind kind, int slots, std::string& error) const;

  bool gles_ = false;
  mutable Mat4 projection_{};
  mutable unsigned projectionVersion_ = 1;
  // By kind, then by slots less one; empty until first used.
  mutable std::array<std::array<std::unique_ptr<ShaderProgram>, kTextureSlots>, 2> programs_;
  mutable std::array<std::array<bool, kTextureSlots>, 2> failed_{};  // tried once, not again
};

}  // namespace eng::render
