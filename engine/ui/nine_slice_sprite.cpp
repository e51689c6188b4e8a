/*
 * Stretches a sprite by nine slices when it has insets and a frame, and otherwise leaves the
 * drawing to Sprite. fill prepares either way: with insets the box becomes the content size,
 * without them the scale does the stretching, so the insets must be set before fill. draw cuts
 * each axis of the picture in three, has boxEdges place the same cuts in the content size, and
 * submits a quad for each slice that has something to show.
 */
#include "engine/ui/nine_slice_sprite.h"

#include <algorithm>

#include "engine/graphics/quad_util.h"

namespace eng::ui {

namespace {

// Where the slice edges of one axis land in a box of `length`: the caps keep
// their size while they fit, the middle takes the rest.
void boxEdges(const float (&picture)[4], float length, float (&box)[4]) {
  // The picture edges are 0, the two inset cuts and the full length. For 0, 10, 30, 40 the caps
  // take 20: a length of 100 gives 0, 10, 90, 100, while a length of 10 halves the caps and gives
  // 0, 5, 5, 10, with no middle left.
  const float caps = picture[1] + (picture[3] - picture[2]);
  const float k = caps > length ? length / caps : 1;
  box[0] = 0;
  box[1] = picture[1] * k;
  box[2] = length - (picture[3] - picture[2]) * k;
  box[3] = length;
}

}  // namespace

Size NineSliceSprite::getPictureSize() const {
  const SpriteFrame* frame = getSpriteFrame();
  return frame ? frame->getOriginalSize() : Size::ZERO;
}

bool NineSliceSprite::insetsFit(const Rect& insets) const {
  const Size picture = getPictureSize();
  if (picture.width <= 0 || picture.height <= 0) return true;
  return insets.origin.x >= 0 && insets.origin.y >= 0 && insets.size.width >= 0 && insets.size.height >= 0 &&
         insets.getMaxX() <= picture.width && insets.getMaxY() <= picture.height;
}

void NineSliceSprite::fill(const Size& box) {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setPosition(box.width / 2, box.height / 2);
  if (insets_) {
    setContentSize(box);
    // A scale left by an earlier fill without insets would stretch the slices a second time.
    setScale(1);
    return;
  }
  const Size own = getPictureSize();
  setContentSize(own);
  setScaleX(own.width > 0 ? box.width / own.width : 1);
  setScaleY(own.height > 0 ? box.height / own.height : 1);
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  SpriteFrame* frame = getSpriteFrame();
  if (!insets_ || !frame) return Sprite::draw(renderer, nodeToWorld);
  Texture2D* texture = frame->getTexture();
  const Rect& stored = frame->getRect();
  if (!texture || stored.size.width <= 0 || stored.size.height <= 0) return;
  const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
  if (tw <= 0 || th <= 0) return;

  // Everything below runs y down, as pictures do; the node's space is y up.
  const Size picture = frame->getOriginalSize();
  const Size& box = getContentSize();
  Rect in = *insets_;
  // Left as zeros, the cuts would make the whole picture one cap that keeps its size; this makes
  // it all middle.
  if (in == Rect()) in = Rect(0, 0, picture.width, picture.height);
  // Clamping keeps the cuts in ascending order inside the picture, so insets that reach outside
  // give empty slices instead of reversed ones.
  const float inX = std::clamp(in.origin.x, 0.0f, picture.width), inY = std::clamp(in.origin.y, 0.0f, picture.height);
  const float picX[4] = {0, inX, std::clamp(in.getMaxX(), inX, picture.width), picture.width};
  const float picY[4] = {0, inY, std::clamp(in.getMaxY(), inY, picture.height), picture.height};
  float boxX[4], boxY[4];
  boxEdges(picX, box.width, boxX);
  boxEdges(picY, box.height, boxY);
  // A trimmed frame holds only part of the picture.
  const float trimX = (picture.width - stored.size.width) / 2 + frame->getOffset().x;
  // The frame's offset counts y upwards and this code downwards, hence the minus. A picture 100
  // high with 80 stored and offset 5 begins 5 below the top.
  const float trimY = (picture.height - stored.size.height) / 2 - frame->getOffset().y;

  // A point of the picture in texture coordinates; a rotated frame is stored
  // turned clockwise, its left edge along the top of its place.
  auto uv = [&](float x, float y) {
    const float px = x - trimX, py = y - trimY;
    // The stored size is the unrotated one, so a rotated frame is size.height wide on the texture,
    // and the picture's top (py = 0) lies along its right edge.
    const Vec2 at = frame->isRotated() ? Vec2(stored.origin.x + stored.size.height - py, stored.origin.y + px)
                                       : Vec2(stored.origin.x + px, stored.origin.y + py);
    return Vec2(at.x / tw, at.y / th);
  };

  QuadCommand quad;
  quad.texture = texture;
  quad.blend = getBlendFunc();
  setQuadColor(quad, texture->hasPremultipliedAlpha() ? premultipliedColor(displayedColor_, displayedOpacity_)
                                                      : Color4B(displayedColor_, displayedOpacity_));
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float x0 = std::max(picX[col], trimX), x1 = std::min(picX[col + 1], trimX + stored.size.width);
      const float y0 = std::max(picY[row], trimY), y1 = std::min(picY[row + 1], trimY + stored.size.height);
      // Skips slices that are empty or fall wholly in the trimmed margin. Passing this test also
      // means the slice has a width and height, so sx and sy never divide by zero.
      if (x1 <= x0 || y1 <= y0) continue;
      const float sx = (boxX[col + 1] - boxX[col]) / (picX[col + 1] - picX[col]);
      const float sy = (boxY[row + 1] - boxY[row]) / (picY[row + 1] - picY[row]);
      // A slice from 10 to 30 that lands on 10 to 90 has sx = 4; if the stored pixels start at 15,
      // its quad starts at 10 + 5 * 4 = 30.
      const float left = boxX[col] + (x0 - picX[col]) * sx, right = boxX[col] + (x1 - picX[col]) * sx;
      const float top = boxY[row] + (y0 - picY[row]) * sy, bottom = boxY[row] + (y1 - picY[row]) * sy;
      if (right <= left || bottom <= top) continue;  // a slice squeezed away
      setQuadCorners(quad, nodeToWorld, Rect(left, box.height - bottom, right - left, bottom - top));
      quad.vertices[0].uv = uv(x0, y1);
      quad.vertices[1].uv = uv(x1, y1);
      quad.vertices[2].uv = uv(x0, y0);
      quad.vertices[3].uv = uv(x1, y0);
      renderer.submit(quad);
    }
}

}  // namespace eng::ui
