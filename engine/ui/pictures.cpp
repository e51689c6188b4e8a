/*
 * Makes sprites from picture references and swaps the picture of existing nodes. Both routes for
 * sprites go through setPicture, which picks the frame or the file call by the reference's source.
 */
#include "engine/ui/pictures.h"

#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

namespace eng::ui {

PictureRef pictureRef(const std::string& name, TextureResType type) {
  return {type == TextureResType::PLIST ? PictureRef::Source::Frame : PictureRef::Source::File, name};
}

namespace {

void setPicture(Sprite* sprite, const PictureRef& picture) {
  if (picture.name.empty()) return;
  if (picture.source == PictureRef::Source::Frame)
    sprite->setSpriteFrame(picture.name);
  else
    sprite->setTexture(picture.name);
}

template <class S>
S* pictureSprite(const PictureRef& picture) {
  // Tested before the sprite is made, so an empty reference creates no node at all.
  if (picture.name.empty()) return nullptr;
  S* sprite = S::create();
  setPicture(sprite, picture);
  return sprite;
}

}  // namespace

Node* createPictureSprite(const PictureRef& picture) { return pictureSprite<Sprite>(picture); }

NineSliceSprite* createWidgetPicture(const PictureRef& picture) { return pictureSprite<NineSliceSprite>(picture); }

void showPicture(Node* node, const PictureRef& picture) {
  // Image views and buttons take the picture through their own loaders. A plain sprite keeps its
  // present picture when the name is empty, and a null node or one of another type is left alone.
  if (auto* image = dynamic_cast<ImageView*>(node)) return image->loadTexture(picture);
  if (auto* button = dynamic_cast<Button*>(node)) return button->loadTextureNormal(picture);
  if (auto* sprite = dynamic_cast<Sprite*>(node)) setPicture(sprite, picture);
}

Node* createParticleNode(const std::string& file) { return ParticleSystemQuad::create(file); }

}  // namespace eng::ui
