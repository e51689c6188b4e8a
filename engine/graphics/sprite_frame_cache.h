#pragma once
// Sprite frames by name, loaded from atlases (a property list naming its
// texture, which lies next to it). A frame name loaded twice keeps the later
// atlas's frame. Missing atlases and frame names log one line naming them.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/graphics/sprite_frame.h"

namespace eng {

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // `plist` is looked up through the asset search paths. Loading an atlas
  // again does nothing. False (and one log line) when the atlas is missing
  // or malformed.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool isLoaded(const std::string& plist) const;
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  // Null, with one log line naming it, for a name no loaded atlas has.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  // The same without the log line.
  SpriteFrame* findSpriteFrame(const std::string& name) const;

  void removeSpriteFrames();
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrameByName(const std::string& name);

  // Changes whenever a frame is added or removed: callers that keep frame pointers look them up
  // again when it moves.
  unsigned long getGeneration() const { return generation_; }

 private:
  unsigned long generation_ = 0;
  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  // Full path of each loaded atlas, with the frames it added.
  std::unordered_map<std::string, std::vector<std::pair<std::string, const SpriteFrame*>>> atlases_;
};

}  // namespace eng
