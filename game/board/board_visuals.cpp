/*
 * Builds the board's sprites, masks, glows, particle bursts and layout effects, and returns nodes
 * for the caller to add to the scene. Repeated lookups are kept: parsed particle files for the
 * life of the process, textures and fixed frames until their engine cache changes generation.
 * Effects that run to an end take themselves out of the scene, through RemoveSelf or the particle
 * system's auto-remove. When a file cannot be loaded the caller still gets a node, so it need not
 * test for null.
 */
#include "game/board/board_visuals.h"

#include <map>
#include <utility>

#include "engine/core/actions.h"
#include "engine/formats/particle_config.h"
#include "engine/graphics/clipping_node.h"
#include "engine/graphics/motion_streak.h"
#include "engine/graphics/node_grid.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/shuffle_tiles.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline.h"
#include "game/board/kl_shake.h"

namespace {

constexpr const char* kStreakTexture = "P_game_streakContent1.png";
constexpr const char* kGlowFrame = "P_game_BGtongse03.png";

// A particle file parsed once: the board starts a burst for every removed piece.
struct ParsedBurst {
  bool ok = false;
  eng::ParticleConfig config;
  std::string texturePath;  // full path, empty for none
};

const ParsedBurst& parsedBurst(const char* file) {
  static std::map<std::string, ParsedBurst> parsed;
  // The blank entry goes in before the file is read, so a missing or malformed file is tried and
  // logged once and later calls get `ok` false from the map. The returned references stay valid,
  // since std::map does not move its entries.
  auto [it, added] = parsed.try_emplace(file);
  if (!added) return it->second;
  const std::string path = eng::files::fullPathForFilename(file);  // logs a missing file
  if (path.empty()) return it->second;
  auto config = eng::parseParticleConfig(eng::files::getStringFromFile(path), file);
  if (!config) {
    eng::log(eng::LogLevel::Warn, "board", "%s", config.error().c_str());
    return it->second;
  }
  it->second.ok = true;
  it->second.config = config.value();
  // The texture is taken from the particle file's own folder: "fx/burst.plist" naming "dot.png"
  // gives "fx/dot.png". With no slash in the path, npos + 1 wraps to 0 and the bare name remains.
  if (!it->second.config.textureFileName.empty())
    it->second.texturePath = path.substr(0, path.find_last_of('/') + 1) + it->second.config.textureFileName;
  return it->second;
}

// Cache entries found by the address of their name and kept until the cache's generation
// moves: the names are the game's constants, a few dozen, and scanning them costs less than
// hashing. A missing one is not kept, so that every use still logs it.
template <class T>
class NameShelf {
 public:
  T* find(const char* name, unsigned long generation) {
    // The items are plain pointers that hold no reference, so those of an older generation must go
    // before one can be returned.
    if (generation != generation_) {
      items_.clear();
      generation_ = generation;
    }
    // Compares addresses, not characters. The same text at two addresses makes two entries, and a
    // reused buffer would match the wrong item, so callers must pass constants that outlive the
    // shelf.
    for (const auto& [key, item] : items_)
      if (key == name) return item;
    return nullptr;
  }
  void keep(const char* name, T* item) { items_.emplace_back(name, item); }

 private:
  std::vector<std::pair<const char*, T*>> items_;
  unsigned long generation_ = 0;
};

eng::SpriteFrame* fixedFrame(const char* name) {
  static NameShelf<eng::SpriteFrame> frames;
  eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
  if (eng::SpriteFrame* kept = frames.find(name, cache->getGeneration())) return kept;
  eng::SpriteFrame* frame = cache->findSpriteFrame(name);
  // find uses null to mean "not kept", so a stored null would never be a hit and would add one
  // more entry on each call.
  if (frame) frames.keep(name, frame);
  return frame;
}

// A node that leaves on the next frame: what a missing effect file leaves behind.
eng::Node* vanishingNode() {
  eng::Node* node = eng::Node::create();
  node->runAction(eng::RemoveSelf::create());
  return node;
}

}  // namespace

void loadUiAtlases() {
  for (const char* atlas : kUiAtlases) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
}

void loadBoardFrames() { eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Rerid.plist"); }

eng::Sprite* createFileSprite(const char* file, const eng::Vec2& at) {
  // Every new piece makes one (its glow's stencil) and every board its cells: the picture is
  // searched for once per name.
  static NameShelf<eng::Texture2D> pictures;
  eng::TextureCache* cache = eng::TextureCache::getInstance();
  eng::Texture2D* picture = pictures.find(file, cache->getGeneration());
  if (!picture) {
    picture = cache->addImage(file);  // logs a missing file
    if (!cache->isFallback(picture)) pictures.keep(file, picture);
  }
  eng::Sprite* sprite = eng::Sprite::createWithTexture(picture);
  sprite->setPosition(at);
  return sprite;
}

eng::Sprite* createFrameSprite(const std::string& frame, const eng::Vec2& at) {
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(at);
  return sprite;
}

eng::Sprite* createFixedFrameSprite(const char* frame, const eng::Vec2& at) {
  eng::SpriteFrame* found = fixedFrame(frame);
  if (!found) return createFrameSprite(frame, at);
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(found);
  sprite->setPosition(at);
  return sprite;
}

void showFixedFrame(eng::Sprite* sprite, const char* frame) {
  if (eng::SpriteFrame* found = fixedFrame(frame))
    sprite->setSpriteFrame(found);
  else
    sprite->setSpriteFrame(frame);
}

void sizeTo(eng::Sprite* sprite, float side) {
  const float width = sprite->getContentSize().width;
  // Only the width decides the scale, so proportions are kept: side 60 on an 80 by 40 picture
  // gives 0.75, drawn 60 by 30. An empty picture keeps its scale, avoiding a division by zero.
  if (width > 0) sprite->setScale(side / width);
}

eng::Node* createBoardMask(const std::vector<eng::Vec2>& cells) {
  eng::Node* stencil = eng::Node::create();
  for (const eng::Vec2& cell : cells) stencil->addChild(createFrameSprite("P_game_youxiqge_Alpha.png", cell));
  stencil->addChild(createFrameSprite("F_normal_beijing3.png", eng::Vec2(240, 44)));
  eng::ClippingNode* mask = eng::ClippingNode::create(stencil);
  // Inverted, the clip hides the picture under the stencil's sprites and shows it everywhere else,
  // so the cells become holes in it.
  mask->setInverted(true);
  mask->setAlphaThreshold(0.5f);
  mask->addChild(createFileSprite("F_normal_beijing5.png", eng::Vec2(240, 379.5f)));
  return mask;
}

eng::Node* createLoopingLayout(const char* file) {
  eng::Node* node = eng::ui::LayoutLoader::createNode(file);
  if (!node) return eng::Node::create();
  if (eng::ui::Timeline* timeline = eng::ui::LayoutLoader::createTimeline(file)) {
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
  }
  return node;
}

eng::Node* createLayoutOnce(const char* file, float speed) {
  eng::Node* node = eng::ui::LayoutLoader::createNode(file);
  eng::ui::Timeline* timeline = node ? eng::ui::LayoutLoader::createTimeline(file) : nullptr;
  // Two cases leave here: a layout without a timeline is returned as a still node that stays until
  // something removes it, while a missing layout gives a node that removes itself.
  if (!timeline) return node ? node : vanishingNode();
  // Speed scales the timeline's 60 frames a second: 90 frames last 1.5 s at speed 1 and 3 s at
  // 0.5.
  timeline->setTimeSpeed(speed);
  // The play ends on its last frame; the effect leaves with it.
  timeline->setLastFrameCallFunc([node] { node->runAction(eng::RemoveSelf::create()); });
  node->runAction(timeline);
  timeline->gotoFrameAndPlay(0, false);
  return node;
}

eng::Node* createBurst(const char* file, const eng::Vec2& at, float scale) {
  const ParsedBurst& burst = parsedBurst(file);
  if (!burst.ok) return vanishingNode();
  eng::Texture2D* texture =
      burst.texturePath.empty() ? nullptr : eng::TextureCache::getInstance()->addImage(burst.texturePath);
  eng::ParticleSystemQuad* particles = eng::ParticleSystemQuad::create(burst.config, texture);
  particles->setAutoRemoveOnFinish(true);
  particles->setPosition(at);
  particles->setScale(scale);
  return particles;
}

eng::Node* createStreak(float fade, float minSegment, float width, const eng::Color3B& colour) {
  return eng::MotionStreak::create(fade, minSegment, width, colour, kStreakTexture);
}

eng::Node* createGlow(const eng::Vec2& at) {
  // The stencil is a separate sprite from the picture spinGlow turns, so the outline stands still
  // while the light rotates inside it.
  eng::ClippingNode* clip = eng::ClippingNode::create(createFileSprite("crush_Block_s.png", at));
  clip->setInverted(false);
  // Must stay the first child added: spinGlow takes the front child as the picture.
  clip->addChild(createFixedFrameSprite(kGlowFrame, at));
  return clip;
}

void spinGlow(eng::Node* glow, bool on) {
  eng::Node* picture = glow->getChildren().front();
  // Stopping first keeps a second "on" from stacking another rotation on the first. One rotation
  // is 720 degrees in 0.5 s, four turns a second; switching off leaves the picture at the angle it
  // had reached.
  picture->stopAllActions();
  if (on) picture->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 720)));
}

eng::Node* createLockBreak(const eng::Vec2& at, const KLShake* shake) {
  eng::NodeGrid* grid = eng::NodeGrid::create();
  grid->setPosition(at);
  eng::Sprite* lock = createFrameSprite("I_normal_suo_1.png", eng::Vec2::ZERO);
  // The fade runs beside the grid's sequence, not inside it: the lock holds for 0.5 s and is fully
  // transparent at 1.5 s, whatever the length of the shake.
  lock->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(1.0f)));
  grid->addChild(lock);
  // Runs a clone, so the caller's shake stays a template that can serve many locks; it must not be
  // null. RemoveSelf comes last because it takes away the grid and the lock with it.
  grid->runAction(eng::Sequence::create(shake->clone(), eng::ShuffleTiles::create(10.0f, eng::Size(20, 20), 1),
                                        eng::RemoveSelf::create()));
  return grid;
}
