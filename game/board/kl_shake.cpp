/*
 * Displaces a node by a fresh random offset on each update and restores its position on stop.
 */
#include "game/board/kl_shake.h"

#include "engine/core/node.h"
#include "engine/services/random.h"

// A draw of 2^30 gives r = 0.5, so the range -1 to 1 yields 0.
float fgRangeRand(float a, float b) {
  const float r = static_cast<float>(static_cast<double>(eng::rng::lrand48()) / 2147483648.0);
  return a + r * (b - a);
}

KLShake* KLShake::create(float duration, float strengthX, float strengthY) {
  auto* shake = new KLShake();
  shake->initWithDuration(duration, strengthX, strengthY);
  shake->autorelease();
  return shake;
}

bool KLShake::initWithDuration(float duration, float strengthX, float strengthY) {
  ActionInterval::initWithDuration(duration);
  strengthX_ = strengthX;
  strengthY_ = strengthY;
  return true;
}

void KLShake::startWithTarget(eng::Node* target) {
  ActionInterval::startWithTarget(target);
  // Offsets are added to this saved point, not to the current position, so they do not build up
  // into a drift.
  startX_ = target->getPositionX();
  startY_ = target->getPositionY();
}

void KLShake::update(float) {
  const float dx = fgRangeRand(-strengthX_, strengthX_);
  const float dy = fgRangeRand(-strengthY_, strengthY_);
  target_->setPosition(startX_ + dx, startY_ + dy);
}

void KLShake::stop() {
  // The position is restored before the base class stop runs, while target_ is still at hand.
  if (target_) target_->setPosition(startX_, startY_);
  ActionInterval::stop();
}

KLShake* KLShake::reverse() const { return create(duration_, -strengthX_, -strengthY_); }

KLShake* KLShake::clone() const { return create(duration_, strengthX_, strengthY_); }
