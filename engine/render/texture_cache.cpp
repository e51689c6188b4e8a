/*
 * Finds a texture by its exact path string, loading and storing it on a miss; a hit leaves error
 * untouched.
 */
#include "engine/render/texture_cache.h"

namespace eng::render {

std::shared_ptr<Texture> TextureCache::get(const std::string& path, std::string& error) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  std::shared_ptr<Texture> texture = Texture::load(path, error);
  if (texture) textures_.emplace(path, texture);
  return texture;
}

}  // namespace eng::render
