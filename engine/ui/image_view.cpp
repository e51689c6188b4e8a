/*
 * Shows one picture node behind the widget's other children and keeps it fitted to the view.
 * Changes of size, insets or slicing all end in fitPicture(), which does nothing while no picture
 * is loaded.
 */
#include "engine/ui/image_view.h"

#include "engine/ui/pictures.h"

namespace eng::ui {

ImageView* ImageView::create(const PictureRef& picture) {
  ImageView* view = createWithInit<ImageView>();
  view->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  view->loadTexture(picture);
  return view;
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
  return create(pictureRef(name, type));
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
  loadTexture(pictureRef(name, type));
}

void ImageView::loadTexture(const PictureRef& picture) {
  if (renderer_) renderer_->removeFromParent();
  picture_ = picture;
  renderer_ = createWidgetPicture(picture);
  // After a failed load the view keeps its size and the new reference, but has no node.
  if (!renderer_) return;
  addChild(renderer_, -1);
  // A sliced view of 200 x 50 keeps its size for a 64 x 64 picture; an unsliced one becomes 64 x
  // 64 through setContentSize(), which also fits the picture.
  if (scale9_ && getContentSize() != Size::ZERO)
    fitPicture();
  else
    setContentSize(renderer_->getPictureSize());
}

void ImageView::setScale9Enabled(bool enabled) {
  scale9_ = enabled;
  fitPicture();
}

void ImageView::setCapInsets(const Rect& insets) {
  insets_ = insets;
  fitPicture();
}

void ImageView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  fitPicture();
}

void ImageView::fitPicture() {
  if (!renderer_) return;
  renderer_->setCapInsets(scale9_ ? std::optional<Rect>(insets_) : std::nullopt);
  renderer_->fill(getContentSize());
}

}  // namespace eng::ui
