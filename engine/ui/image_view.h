#pragma once
// A picture as a widget (touchable when asked). Loading a picture sizes the
// view to it; a size set afterwards stretches the picture.
#include <string>

#include "engine/formats/layout_doc.h"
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
  Node* getRenderer() const { return renderer_; }

  void setContentSize(const Size& size) override;

 private:
  PictureRef picture_;
  Node* renderer_ = nullptr;
};

}  // namespace eng::ui
