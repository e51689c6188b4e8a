/*
 * Keeps sprite frames by name and remembers which atlas added which. addSpriteFramesWithFile()
 * parses an atlas, cuts its frames from one shared texture and records them in both frames_ and
 * atlases_; lookups by name read frames_ alone. The methods that add or remove frames also raise
 * generation_, which callers holding frame pointers rely on.
 */
#include "engine/graphics/sprite_frame_cache.h"

#include "engine/formats/atlas.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"

namespace eng {
namespace {

// Keeps the slash so a file name can follow: "ui/hud.plist" gives "ui/", and a bare name gives an
// empty folder.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  const std::string path = files::fullPathForFilename(plist);  // logs a missing name
  if (path.empty()) return false;
  // Keyed by full path, so two names for one file load it once.
  if (atlases_.count(path)) return true;
  Parsed<AtlasData> atlas = parseAtlas(files::getStringFromFile(path), plist);
  if (!atlas) {
    log(LogLevel::Warn, "graphics", "%s", atlas.error().c_str());
    return false;
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(folderOf(path) + atlas->textureFileName);
  ++generation_;
  // Recorded only after parsing succeeds, so a failed atlas can be tried again. The plain pointers
  // in this list own nothing and are only compared on removal.
  auto& added = atlases_[path];
  for (const auto& [name, f] : atlas->frames) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(
        texture, Rect(f.rect.x, f.rect.y, f.rect.width, f.rect.height), f.rotated,
        Vec2(f.offset.x, f.offset.y), Size(f.sourceSize.width, f.sourceSize.height));
    frames_[name] = frame;
    added.emplace_back(name, frame);
  }
  return true;
}

bool SpriteFrameCache::isLoaded(const std::string& plist) const {
  // The existence check comes first because the path lookup logs a missing name.
  return files::isFileExist(plist) && atlases_.count(files::fullPathForFilename(plist)) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  ++generation_;
  frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  SpriteFrame* frame = findSpriteFrame(name);
  if (!frame) log(LogLevel::Warn, "graphics", "sprite frame \"%s\" not found", name.c_str());
  return frame;
}

void SpriteFrameCache::removeSpriteFrames() {
  ++generation_;
  frames_.clear();
  // Forgetting the atlases lets them be loaded again.
  atlases_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  if (!files::isFileExist(plist)) return;
  auto atlas = atlases_.find(files::fullPathForFilename(plist));
  if (atlas == atlases_.end()) return;
  ++generation_;
  for (const auto& [name, frame] : atlas->second) {
    auto it = frames_.find(name);
    if (it != frames_.end() && it->second.get() == frame) frames_.erase(it);  // not if a later atlas replaced it
  }
  atlases_.erase(atlas);
}

// The atlas stays marked as loaded, so adding it again does not bring the name back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  ++generation_;
  frames_.erase(name);
}

}  // namespace eng
