/*
 * Creates, fills and updates GL textures, converting straight alpha to premultiplied before
 * upload. Both factories end in the one private constructor, which sets sampling and allocates
 * storage. Serials and versions come from process-wide counters, so that a drawn quad can be
 * compared with an earlier one.
 */
#include "engine/render/texture.h"

#include <vector>

#include "engine/graphics/quad_util.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_objects.h"

namespace eng::render {

namespace {

// Both are incremented before use, so the first texture gets 1 and 0 is never handed out.
uint64_t gSerials = 0;
uint64_t gVersions = 0;

}  // namespace

Texture::Texture(int width, int height, const uint8_t* rgba)
    : width_(width), height_(height), serial_(++gSerials), version_(++gVersions) {
  GLuint id = 0;
  glGenTextures(1, &id);
  id_ = id;
  ++detail::gpuObjectCounts().textures;
  glBindTexture(GL_TEXTURE_2D, id);
  // GL's default minifying filter expects mipmaps, and without them the texture would be
  // incomplete; ES 2.0 also wants clamping for sizes that are not powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A null pointer, as renderable() passes, allocates storage with undefined contents.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GB_GL_CHECK("texture upload");
}

Texture::~Texture() {
  const GLuint id = id_;
  glDeleteTextures(1, &id);
  --detail::gpuObjectCounts().textures;
}

namespace {

std::vector<uint8_t> premultipliedCopy(const uint8_t* rgba, size_t pixels) {
  std::vector<uint8_t> premultiplied(rgba, rgba + pixels * 4);
  for (size_t i = 0; i < premultiplied.size(); i += 4) {
    uint8_t* p = &premultiplied[i];
    const Color4B c = premultipliedColor({p[0], p[1], p[2]}, p[3]);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  return premultiplied;
}

}  // namespace

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* rgba,
                                             Alpha alpha) {
  if (alpha == Alpha::Premultiplied)
    return std::shared_ptr<Texture>(new Texture(width, height, rgba));
  const auto premultiplied = premultipliedCopy(rgba, static_cast<size_t>(width) * height);
  return std::shared_ptr<Texture>(new Texture(width, height, premultiplied.data()));
}

// The counter is shared by all textures and only grows, so the new version differs from every
// count given before.
void Texture::changed() { version_ = ++gVersions; }

void Texture::update(int x, int y, int w, int h, const uint8_t* rgba, Alpha alpha) {
  std::vector<uint8_t> premultiplied;
  if (alpha == Alpha::Straight) {
    premultiplied = premultipliedCopy(rgba, static_cast<size_t>(w) * h);
    // The vector is declared outside the block because rgba points into it until glTexSubImage2D
    // has copied the pixels.
    rgba = premultiplied.data();
  }
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GB_GL_CHECK("texture update");
}

std::shared_ptr<Texture> Texture::renderable(int width, int height) {
  return std::shared_ptr<Texture>(new Texture(width, height, nullptr));
}

}  // namespace eng::render
