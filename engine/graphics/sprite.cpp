/*
 * Turns one sprite frame into one quad. Files, textures, rectangles and names all lead to
 * setSpriteFrame(SpriteFrame*), which holds the frame and sizes the node; draw() then reads the
 * picture's rectangle, offset and texture from that frame. The initialisers run init() before they
 * set a frame. Without a frame the sprite submits nothing.
 */
#include "engine/graphics/sprite.h"

#include "engine/graphics/quad_util.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"

namespace eng {
namespace {

// The initialiser's result is dropped, as the ones passed here all return true, so the caller gets
// a sprite even when its picture is missing. The sprite is autoreleased: whoever keeps it must
// hold a reference.
template <class Init>
Sprite* makeSprite(Init init) {
  auto* sprite = new Sprite();
  init(*sprite);
  sprite->autorelease();
  return sprite;
}

}  // namespace

Sprite* Sprite::create() {
  return makeSprite([](Sprite& s) { s.init(); });
}
Sprite* Sprite::create(const std::string& file) {
  return makeSprite([&](Sprite& s) { s.initWithFile(file); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return makeSprite([&](Sprite& s) { s.initWithTexture(texture); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return makeSprite([&](Sprite& s) { s.initWithSpriteFrameName(name); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return makeSprite([&](Sprite& s) { s.initWithSpriteFrame(frame); });
}

bool Sprite::init() {
  Node::init();
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  return initWithTexture(TextureCache::getInstance()->addImage(file));
}

bool Sprite::initWithTexture(Texture2D* texture) {
  init();
  setTexture(texture);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  // A name no atlas has (logged by the cache) shows the fallback picture, so
  // the gap is seen where it is.
  if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
    return initWithSpriteFrame(frame);
  return initWithTexture(TextureCache::getInstance()->getFallbackTexture());
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  init();
  if (frame) setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(const std::string& name) {
  if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) setSpriteFrame(frame);
}

// Null keeps the current frame. The node takes the untrimmed size, so a trimmed atlas frame lays
// out like the whole picture.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  setContentSize(frame->getOriginalSize());
}

void Sprite::setTexture(Texture2D* texture) {
  if (texture) setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::getInstance()->addImage(file)); }

// The rectangle counts from the texture's corner, not the current frame's, and the new frame is
// untrimmed and unrotated.
void Sprite::setTextureRect(const Rect& rect) { setSpriteFrame(SpriteFrame::createWithTexture(getTexture(), rect)); }

const Rect& Sprite::getTextureRect() const {
  // Returned by reference, so the empty case needs an object that outlives the call.
  static const Rect kEmpty;
  return frame_ ? frame_->getRect() : kEmpty;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!frame_) return;
  const Rect& rect = frame_->getRect();
  if (rect.size.width <= 0 || rect.size.height <= 0) return;
  Texture2D* texture = frame_->getTexture();

  // The trimmed rectangle sits at the frame's offset from the untrimmed centre.
  const Size& original = frame_->getOriginalSize();
  const Vec2& offset = frame_->getOffset();
  // A 60 wide cut of a 100 wide original with offset 5 starts at 20 + 5 = 25; flipped, at 20 - 5 =
  // 15, so the trimmed margins mirror with the picture.
  float x = (original.width - rect.size.width) / 2 + (flippedX_ ? -offset.x : offset.x);
  float y = (original.height - rect.size.height) / 2 + (flippedY_ ? -offset.y : offset.y);

  QuadCommand quad;
  quad.texture = texture;
  quad.blend = blend_;
  setQuadCorners(quad, nodeToWorld, Rect(Vec2(x, y), rect.size));
  // The colour must match the texture's alpha form. With no texture it is scaled too: red 200 at
  // opacity 128 becomes 100.
  const bool premultiplied = !texture || texture->hasPremultipliedAlpha();
  setQuadColor(quad, premultiplied ? premultipliedColor(displayedColor_, displayedOpacity_)
                                   : Color4B(displayedColor_, displayedOpacity_));
  if (texture) {
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // A side of 0 would divide by zero below.
    if (tw <= 0 || th <= 0) return;
    if (!frame_->isRotated()) {
      setQuadUv(quad, Rect(rect.origin.x / tw, rect.origin.y / th, rect.size.width / tw, rect.size.height / th));
    } else {
      // Stored turned clockwise: the picture's left edge runs along the top of its place.
      const float u0 = rect.origin.x / tw, v0 = rect.origin.y / th;
      // The stored picture is size.height wide and size.width high: a 30 by 50 frame at (10, 20)
      // covers pixels 10 to 60 across and 20 to 50 down.
      const float u1 = (rect.origin.x + rect.size.height) / tw, v1 = (rect.origin.y + rect.size.width) / th;
      quad.vertices[0].uv = Vec2(u0, v0);
      quad.vertices[1].uv = Vec2(u0, v1);
      quad.vertices[2].uv = Vec2(u1, v0);
      quad.vertices[3].uv = Vec2(u1, v1);
    }
    // Swapping corners after the coordinates are chosen mirrors turned and unturned frames alike.
    if (flippedX_) {
      std::swap(quad.vertices[0].uv, quad.vertices[1].uv);
      std::swap(quad.vertices[2].uv, quad.vertices[3].uv);
    }
    if (flippedY_) {
      std::swap(quad.vertices[0].uv, quad.vertices[2].uv);
      std::swap(quad.vertices[1].uv, quad.vertices[3].uv);
    }
  }
  renderer.submit(quad);
}

}  // namespace eng
