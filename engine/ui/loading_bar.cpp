/*
 * Draws a picture cropped to a percentage of its width. loadTexture chooses the frame and takes
 * the content size from it, while setPercent and setDirection only store values. draw works out
 * the rest on each call: it places the trimmed picture in the content box, intersects it with
 * getBarRect and submits one quad whose texture coordinates are cut at the same fractions. The
 * picture is therefore cut off at the percent, not squeezed into it.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>

#include "engine/graphics/quad_util.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"

namespace eng::ui {

namespace {

// The picture as a frame: an atlas frame, or a whole picture file.
SpriteFrame* frameOf(const PictureRef& picture) {
  if (picture.name.empty()) return nullptr;
  if (picture.source == PictureRef::Source::Frame)
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(picture.name);
  return SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(picture.name));
}

}  // namespace

LoadingBar* LoadingBar::create(const PictureRef& picture, float percent) {
  LoadingBar* bar = createWithInit<LoadingBar>();
  bar->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  bar->loadTexture(picture);
  bar->setPercent(percent);
  return bar;
}

void LoadingBar::loadTexture(const PictureRef& picture) {
  picture_ = picture;
  frame_ = frameOf(picture);
  // Without a frame the content size stays as it was, and draw shows nothing.
  if (frame_) setContentSize(frame_->getOriginalSize());
}

void LoadingBar::setPercent(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::setDirection(Direction direction) { direction_ = direction; }

Rect LoadingBar::getBarRect() const {
  const Size& size = getContentSize();
  const float width = size.width * percent_ / 100;
  // With a width of 200 at 25 percent, LEFT covers x from 0 to 50 and RIGHT covers 150 to 200.
  const float x = direction_ == Direction::LEFT ? 0 : size.width - width;
  return Rect(x, 0, width, size.height);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!frame_ || percent_ <= 0) return;
  Texture2D* texture = frame_->getTexture();
  if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
  const Size& size = getContentSize();
  const Size& original = frame_->getOriginalSize();
  if (original.width <= 0 || original.height <= 0) return;

  // The trimmed picture inside its untrimmed box, in node space.
  const Rect& cut = frame_->getRect();  // texture pixels, unrotated size
  const float sx = size.width / original.width, sy = size.height / original.height;
  // The offset counts from the centre of the untrimmed box: an 80 wide cut of a 100 wide original
  // with offset 5 starts at (100 - 80) / 2 + 5 = 15.
  const Rect trimmed((original.width - cut.size.width) / 2 + frame_->getOffset().x,
                     (original.height - cut.size.height) / 2 + frame_->getOffset().y, cut.size.width, cut.size.height);
  const Rect shown(trimmed.getMinX() * sx, trimmed.getMinY() * sy, trimmed.size.width * sx, trimmed.size.height * sy);
  const Rect bar = getBarRect();
  const float left = std::max(shown.getMinX(), bar.getMinX()), right = std::min(shown.getMaxX(), bar.getMaxX());
  // A small percent may cover only the trimmed margin. An empty shown width ends here too, so the
  // divisions for f0 and f1 never see zero.
  if (right <= left) return;

  // Corner (fx, fy) of the picture, fractions from its top-left, in texture coordinates.
  const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
  auto uvAt = [&](float fx, float fy) {
    if (frame_->isRotated())  // stored turned clockwise: the picture's x runs down the texture
      return Vec2((cut.getMinX() + (1 - fy) * cut.size.height) / tw, (cut.getMinY() + fx * cut.size.width) / th);
    return Vec2((cut.getMinX() + fx * cut.size.width) / tw, (cut.getMinY() + fy * cut.size.height) / th);
  };
  // With the picture shown from 15 to 95 and the bar from 0 to 50, f0 is 0 and f1 is 35 / 80 =
  // 0.4375.
  const float f0 = (left - shown.getMinX()) / shown.size.width, f1 = (right - shown.getMinX()) / shown.size.width;

  QuadCommand quad;
  quad.texture = texture;
  setQuadCorners(quad, nodeToWorld, Rect(left, shown.getMinY(), right - left, shown.size.height));
  // Corners: bottom-left, bottom-right, top-left, top-right; the picture's top is fy = 0.
  quad.vertices[0].uv = uvAt(f0, 1);
  quad.vertices[1].uv = uvAt(f1, 1);
  quad.vertices[2].uv = uvAt(f0, 0);
  quad.vertices[3].uv = uvAt(f1, 0);
  setQuadColor(quad, premultipliedColor(getDisplayedColor(), getDisplayedOpacity()));
  renderer.submit(quad);
}

}  // namespace eng::ui
