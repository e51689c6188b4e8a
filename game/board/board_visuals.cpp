#include "game/board/board_visuals.h"

#include "engine/core/actions.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "game/board/kl_shake.h"

void loadBoardFrames() { eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Rerid.plist"); }

eng::Sprite* createFileSprite(const std::string& file, const eng::Vec2& at) {
  eng::Sprite* sprite = eng::Sprite::create(file);
  sprite->setPosition(at);
  return sprite;
}

eng::Sprite* createFrameSprite(const std::string& frame, const eng::Vec2& at) {
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(at);
  return sprite;
}

void sizeTo(eng::Sprite* sprite, float side) {
  const float width = sprite->getContentSize().width;
  if (width > 0) sprite->setScale(side / width);
}

eng::Node* createBoardMask(const std::vector<eng::Vec2>&) { return eng::Node::create(); }

eng::Node* createLoopingLayout(const char*) { return eng::Node::create(); }

eng::Node* createLayoutOnce(const char*, float) {
  eng::Node* node = eng::Node::create();
  node->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::RemoveSelf::create()));
  return node;
}

eng::Node* createBurst(const char*, const eng::Vec2& at, float scale) {
  eng::Node* node = eng::Node::create();
  node->setPosition(at);
  node->setScale(scale);
  node->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::RemoveSelf::create()));
  return node;
}

eng::Node* createStreak(float, float, float, const eng::Color3B& colour) {
  eng::Node* node = eng::Node::create();
  node->setColor(colour);
  return node;
}

eng::Node* createGlow(const eng::Vec2& at) {
  eng::Node* clip = eng::Node::create();
  eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName("P_game_BGtongse03.png");
  glow->setPosition(at);
  glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 720)));
  clip->addChild(glow);
  return clip;
}

eng::Node* createLockBreak(const eng::Vec2& at, const KLShake* shake) {
  eng::Node* grid = eng::Node::create();
  grid->setPosition(at);
  eng::Sprite* lock = eng::Sprite::createWithSpriteFrameName("I_normal_suo_1.png");
  lock->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(1.0f)));
  grid->addChild(lock);
  grid->runAction(eng::Sequence::create(shake->clone(), eng::DelayTime::create(10.0f), eng::RemoveSelf::create()));
  return grid;
}
