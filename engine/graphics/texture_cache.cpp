#include "engine/graphics/texture_cache.h"

#include "engine/services/file_utils.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
  static TextureCache cache;
  return &cache;
}

Texture2D* TextureCache::getFallbackTexture() {
  if (!fallback_) fallback_ = Texture2D::createFallback();
  return fallback_.get();
}

Texture2D* TextureCache::addImage(const std::string& name) {
  // A full path already loaded needs no search through the asset folders.
  if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
  const std::string path = files::fullPathForFilename(name);  // logs a missing name
  if (path.empty()) return getFallbackTexture();
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
  Texture2D* texture = Texture2D::createWithFile(path);
  if (!texture) return getFallbackTexture();
  textures_.emplace(path, texture);
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  if (!files::isFileExist(name)) return nullptr;
  const std::string path = files::fullPathForFilename(name);
  auto it = textures_.find(path);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
  if (files::isFileExist(name)) textures_.erase(files::fullPathForFilename(name));
  ++generation_;
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  ++generation_;
  fallback_.reset();
}

}  // namespace eng
