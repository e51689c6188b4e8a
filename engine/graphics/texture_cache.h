#pragma once
// Pictures by full path, so that every sprite of one picture shares one
// texture. A picture that cannot be found or read logs one line naming it
// and gives the shared magenta fallback, never null.
//
// Bounded by bytes (width × height × 4 a picture, what it takes decoded and
// again on the GPU): past the budget the least recently asked-for pictures
// that no sprite, frame or font holds any more are dropped.
#include <string>

#include "engine/core/ref.h"
#include "engine/graphics/texture2d.h"
#include "engine/services/byte_bounded_map.h"

namespace eng {

class TextureCache {
 public:
  static TextureCache* getInstance();
  static constexpr std::size_t kDefaultBudget = 64u << 20;

  // `name` is looked up through the asset search paths.
  Texture2D* addImage(const std::string& name);
  // The cached texture of a name, or null; loads nothing.
  Texture2D* getTextureForKey(const std::string& name) const;
  bool isFallback(const Texture2D* texture) const { return texture && texture == fallback_.get(); }
  Texture2D* getFallbackTexture();

  // Drops the cache's references; sprites still holding a texture keep it.
  void removeTextureForKey(const std::string& name);
  // Drops every picture and the fallback: the reset.
  void removeAllTextures();
  std::size_t getTextureCount() const { return textures_.size(); }
  std::size_t getBytes() const { return textures_.bytes(); }
  void setBudget(std::size_t bytes);
  // Changes whenever textures are dropped: who keeps texture pointers looks them up again.
  unsigned long getGeneration() const { return generation_; }

 private:
  TextureCache();
  ByteBoundedMap<std::string, RefPtr<Texture2D>> textures_;
  RefPtr<Texture2D> fallback_;
  unsigned long generation_ = 0;
};

}  // namespace eng
