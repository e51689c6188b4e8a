#pragma once
// The renderer's GLSL programs. Every program takes the same vertex layout:
// a_position (design points), a_texCoord, a_color (premultiplied, normalised).
#include <array>
#include <memory>
#include <string>

#include "engine/render/design_mapping.h"
#include "engine/render/types.h"

namespace eng::render {

inline constexpr unsigned kPositionAttribute = 0;
inline constexpr unsigned kTexCoordAttribute = 1;
inline constexpr unsigned kColorAttribute = 2;

class ShaderProgram {
 public:
  // Null with the compiler's or linker's log, labelled with name, in error.
  static std::unique_ptr<ShaderProgram> build(const std::string& name, const char* vertexSource,
                                              const char* fragmentSource, bool gles,
                                              std::string& error);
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

// One program per ShaderKind.
class ShaderLibrary {
 public:
  static std::unique_ptr<ShaderLibrary> build(bool gles, std::string& error);
  const ShaderProgram& get(ShaderKind kind) const { return *programs_[static_cast<size_t>(kind)]; }

 private:
  std::array<std::unique_ptr<ShaderProgram>, 3> programs_;
};

}  // namespace eng::render
