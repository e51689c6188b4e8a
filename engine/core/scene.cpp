/*
 * Creates scenes and layers as autoreleased nodes, which the caller must retain or hand to an
 * owner before the pool drains. Each init reads its size from the director once, so that size must
 * be set beforehand.
 */
#include "engine/core/scene.h"

#include "engine/core/director.h"

namespace eng {

Scene* Scene::create() { return createWithInit<Scene>(); }

Scene* Scene::createWith(Node* content) {
  Scene* scene = create();
  scene->addChild(content);
  return scene;
}

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

Layer* Layer::create() { return createWithInit<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace eng
