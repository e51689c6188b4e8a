#pragma once
// A progress bar: its picture shown from one side up to the percent.
#include "engine/core/ref.h"
#include "engine/formats/layout_doc.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
 public:
  LoadingBar() = default;  // use create()
  enum class Direction { LEFT, RIGHT };  // the side the bar grows from

  static LoadingBar* create(const PictureRef& picture = {}, float percent = 100);

  void loadTexture(const PictureRef& picture);
  // Clamped to 0 … 100.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setDirection(Direction direction);
  Direction getDirection() const { return direction_; }

  // The part of the content box the bar covers now, in node space.
  Rect getBarRect() const;

  // The picture is stretched over the content box.
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  PictureRef picture_;
  RefPtr<SpriteFrame> frame_;
  float percent_ = 100;
  Direction direction_ = Direction::LEFT;
};

}  // namespace eng::ui
