#include "engine/ui/pictures.h"

#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

namespace eng::ui {

PictureRef pictureRef(const std::string& name, TextureResType type) {
  return {type == TextureResType::PLIST ? PictureRef::Source::Frame : PictureRef::Source::File, name};
}

Node* createPictureSprite(const PictureRef& picture) {
  if (picture.name.empty()) return nullptr;
  return picture.source == PictureRef::Source::Frame ? Sprite::createWithSpriteFrameName(picture.name)
                                                     : Sprite::create(picture.name);
}

void showPicture(Node* node, const PictureRef& picture) {
  if (auto* image = dynamic_cast<ImageView*>(node)) return image->loadTexture(picture);
  if (auto* button = dynamic_cast<Button*>(node)) return button->loadTextureNormal(picture);
  auto* sprite = dynamic_cast<Sprite*>(node);
  if (!sprite || picture.name.empty()) return;
  if (picture.source == PictureRef::Source::Frame)
    sprite->setSpriteFrame(picture.name);
  else
    sprite->setTexture(picture.name);
}

Node* createParticleNode(const std::string& file) { return ParticleSystemQuad::create(file); }

}  // namespace eng::ui
