#pragma once
// A picture as a widget (touchable when asked). Loading a picture sizes the
// view to it; a size set afterwards stretches the picture, by nine slices
// when they are on (loading a picture then keeps the view's size, once it
// has one).
#include <string>

#include "engine/formats/layout_doc.h"
#include "engine/ui/nine_slice_sprite.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class ImageView : public Widget {
 public:
  ImageView() = default;  // use create()
  static ImageView* create(const PictureRef& picture = {});
  static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);

  void loadTexture(const PictureRef& picture);
  void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  const PictureRef& getPicture() const { return picture_; }
  // The picture's node, or null when none could be loaded.
  NineSliceSprite* getRenderer() const { return renderer_; }

  // Nine-slice stretching with the insets of NineSliceSprite (a zero
  // rectangle, the default, stretches the whole picture).
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return insets_; }

  void setContentSize(const Size& size) override;

 private:
  void fitPicture();

  PictureRef picture_;
  NineSliceSprite* renderer_ = nullptr;
  bool scale9_ = false;
  Rect insets_;
};

}  // namespace eng::ui
