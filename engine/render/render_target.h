#pragma once
// An offscreen surface (colour texture plus its own 8-bit stencil) that a
// subtree is drawn into, to be drawn back later as a texture.
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace eng::render {

class RenderTarget {
 public:
  // Null with a one-line reason in error when GL cannot complete the surface.
  static std::unique_ptr<RenderTarget> create(int width, int height, std::string& error);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Rows top down, as in a picture: uv (0, 0) is the top-left corner of the
  // design area the target was drawn with, (1, 1) its bottom-right.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  unsigned framebuffer() const { return framebuffer_; }
  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }

 private:
  RenderTarget() = default;
  std::shared_ptr<Texture> texture_;
  unsigned framebuffer_ = 0;
  unsigned stencil_ = 0;
};

}  // namespace eng::render
