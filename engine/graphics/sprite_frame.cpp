/*
 * Builds autoreleased frames; the shorter overloads fill in defaults and pass on to the full one,
 * which sets the fields.
 */
#include "engine/graphics/sprite_frame.h"

namespace eng {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
  // No texture gives a 0 by 0 frame, which Sprite::draw() skips.
  const Size size = texture ? texture->getContentSize() : Size::ZERO;
  return createWithTexture(texture, Rect(Vec2::ZERO, size));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  // Untrimmed: the original size is the rectangle's own, with no offset.
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  auto* frame = new SpriteFrame();
  frame->texture_ = texture;
  frame->rect_ = rect;
  frame->rotated_ = rotated;
  frame->offset_ = offset;
  frame->originalSize_ = originalSize;
  frame->autorelease();
  return frame;
}

}  // namespace eng
