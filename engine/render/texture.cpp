#include "engine/render/texture.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/render/gl.h"

namespace eng::render {

Texture::Texture(int width, int height, const uint8_t* rgba) : width_(width), height_(height) {
  GLuint id = 0;
  glGenTextures(1, &id);
  id_ = id;
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GB_GL_CHECK("texture upload");
}

Texture::~Texture() {
  const GLuint id = id_;
  glDeleteTextures(1, &id);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* rgba,
                                             Alpha alpha) {
  if (alpha == Alpha::Premultiplied)
    return std::shared_ptr<Texture>(new Texture(width, height, rgba));
  Image image{width, height,
              std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(width) * height * 4)};
  premultiplyAlpha(image);
  return std::shared_ptr<Texture>(new Texture(width, height, image.rgba.data()));
}

std::shared_ptr<Texture> Texture::fromImage(const Image& image, Alpha alpha) {
  return fromPixels(image.width, image.height, image.rgba.data(), alpha);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string& error) {
  SDL_Surface* rgba =
      surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (!rgba) {
    error = std::string("surface to texture: ") + (surface ? SDL_GetError() : "no surface");
    return nullptr;
  }
  Image image{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.rgba.data() + y * row,
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return fromImage(image, Alpha::Straight);
}

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string& error) {
  std::optional<Image> image = loadImage(path, error);
  if (!image) return nullptr;
  premultiplyAlpha(*image);
  return std::shared_ptr<Texture>(new Texture(image->width, image->height, image->rgba.data()));
}

std::shared_ptr<Texture> Texture::renderable(int width, int height) {
  return std::shared_ptr<Texture>(new Texture(width, height, nullptr));
}

}  // namespace eng::render
