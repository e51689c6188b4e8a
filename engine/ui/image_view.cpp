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
  renderer_ = createPictureSprite(picture);
  if (!renderer_) return;
  addChild(renderer_, -1);
  setContentSize(renderer_->getContentSize());
}

void ImageView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  if (!renderer_) return;
  const Size& own = renderer_->getContentSize();
  renderer_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  renderer_->setPosition(size.width / 2, size.height / 2);
  renderer_->setScaleX(own.width > 0 ? size.width / own.width : 1);
  renderer_->setScaleY(own.height > 0 ? size.height / own.height : 1);
}

}  // namespace eng::ui
