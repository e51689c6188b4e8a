#pragma once
// A sprite that can stretch by nine slices, for widget pictures. With cap
// insets (the rectangle of the picture that stretches, in the picture's
// pixels, x from the left and y from the top) the picture fills the node's
// content size in nine quads: the corners keep their size, the edges
// stretch along their side and the middle both ways. A box smaller than
// the corners shrinks them alike. Without insets it is a plain sprite.
#include <optional>

#include "engine/graphics/sprite.h"

namespace eng::ui {

class NineSliceSprite : public Sprite {
 public:
  NineSliceSprite() = default;  // use create()
  static NineSliceSprite* create() { return createWithInit<NineSliceSprite>(); }

  // A zero rectangle stretches the whole picture like a plain sprite would.
  void setCapInsets(const std::optional<Rect>& insets) { insets_ = insets; }
  const std::optional<Rect>& getCapInsets() const { return insets_; }
  // True when the rectangle lies inside the picture (or there is no picture
  // to measure, which the graphics layer has reported).
  bool insetsFit(const Rect& insets) const;
  // The untrimmed picture's size; zero without a picture.
  Size getPictureSize() const;

  // Centred in a box of that size and stretched to fill it: by nine slices
  // with insets, else by scaling.
  void fill(const Size& box);

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  std::optional<Rect> insets_;
};

}  // namespace eng::ui
