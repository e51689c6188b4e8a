#pragma once
// Textures loaded from files, kept by path so that every sprite of one
// picture shares a single GL texture.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"

namespace eng::render {

class TextureCache {
 public:
  // The cached texture, or a freshly loaded one; null with a one-line message
  // in error when the file is missing or unreadable (failures are not cached).
  std::shared_ptr<Texture> get(const std::string& path, std::string& error);
  // Drops the cache's reference; sprites still holding it keep it alive.
  void remove(const std::string& path) { textures_.erase(path); }
  void clear() { textures_.clear(); }
  size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace eng::render
