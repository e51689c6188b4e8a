#pragma once
// Pictures by full path, so that every sprite of one picture shares one
// texture. A picture that cannot be found or read logs one line naming it
// and gives the shared magenta fallback, never null.
#include <string>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/graphics/texture2d.h"

namespace eng {

class TextureCache {
 public:
  static TextureCache* getInstance();

  // `name` is looked up through the asset search paths.
  Texture2D* addImage(const std::string& name);
  // The cached texture of a name, or null; loads nothing.
  Texture2D* getTextureForKey(const std::string& name) const;
  bool isFallback(const Texture2D* texture) const { return texture && texture == fallback_.get(); }
  Texture2D* getFallbackTexture();

  // Drops the cache's references; sprites still holding a texture keep it.
  void removeTextureForKey(const std::string& name);
  void removeAllTextures();
  std::size_t getTextureCount() const { return textures_.size(); }
  // Changes whenever textures are dropped: who keeps texture pointers looks them up again.
  unsigned long getGeneration() const { return generation_; }

 private:
  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
  RefPtr<Texture2D> fallback_;
  unsigned long generation_ = 0;
};

}  // namespace eng
