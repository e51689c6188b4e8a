#include "engine/graphics/texture_cache.h"

#include "engine/services/file_utils.h"

namespace eng {

namespace {

std::size_t bytesOf(const Texture2D& texture) {
  return std::size_t(texture.getPixelsWide()) * texture.getPixelsHigh() * 4;
}

}  // namespace

// The cache's own reference is the only one of a picture nobody draws.
TextureCache::TextureCache()
    : textures_(kDefaultBudget, [](const RefPtr<Texture2D>& t) { return t->getReferenceCount() > 1; }) {}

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
  if (RefPtr<Texture2D>* kept = textures_.find(name)) return kept->get();
  const std::string path = files::fullPathForFilename(name);  // logs a missing name
  if (path.empty()) return getFallbackTexture();
  if (RefPtr<Texture2D>* kept = textures_.find(path)) return kept->get();
  Texture2D* texture = Texture2D::createWithFile(path);
  if (!texture) return getFallbackTexture();
  // Autoreleased, so held until the frame ends: it is never the one dropped.
  if (textures_.insert(path, texture, bytesOf(*texture))) ++generation_;
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  if (!files::isFileExist(name)) return nullptr;
  const std::string path = files::fullPathForFilename(name);
  const RefPtr<Texture2D>* kept = textures_.peek(path);
  return kept ? kept->get() : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& name) {
  if (files::isFileExist(name)) textures_.erase(files::fullPathForFilename(name));
  ++generation_;
}

void TextureCache::setBudget(std::size_t bytes) {
  if (textures_.setBudget(bytes)) ++generation_;
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  ++generation_;
  fallback_.reset();
}

}  // namespace eng
