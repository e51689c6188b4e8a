#pragma once
// A picture cut from a texture: its rectangle in the texture (pixels from
// the top-left, unrotated size), whether it is stored turned 90° clockwise,
// and, for trimmed frames, the untrimmed size and the offset of the trimmed
// centre from the untrimmed centre (y up).
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/graphics/texture2d.h"

namespace eng {

class SpriteFrame : public Ref {
 public:
  // The whole texture, or a rectangle of it, untrimmed.
  static SpriteFrame* createWithTexture(Texture2D* texture);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                        const Vec2& offset, const Size& originalSize);

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  SpriteFrame() = default;
  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace eng
