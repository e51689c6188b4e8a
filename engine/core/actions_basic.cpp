/*
 * Drives node properties from the action clock. create stores the arguments, startWithTarget reads
 * the node's present state, and update(t) sets the property from those stored values, not from the
 * last frame, so no error builds up. The absolute move, jump and Bezier run the relative start
 * first and then replace the end and the offsets. clone goes back through create with the original
 * arguments, so a copy carries nothing of a run in progress.
 */
#include "engine/core/actions_basic.h"

#include <cmath>

#include "engine/core/node.h"

namespace eng {
namespace {

template <class T>
T* autoreleased(T* action, float duration) {
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

// Exact at the end: t = 1 gives b itself, not a + (b - a).
template <class V>
V lerp(const V& a, const V& b, float t) {
  return t >= 1 ? b : a + (b - a) * t;
}

// The same angle in (-360, 360), keeping its sign.
float wrapAngle(float degrees) { return std::fmod(degrees, 360.f); }

// The change from `from` to `to` the shorter way round.
float shortestTurn(float from, float to) {
  // At most one correction: 350 to 10 gives -340 and becomes 20, 10 to 350 gives 340 and becomes
  // -20. Exactly 180 stays as it is.
  float diff = to - from;
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  return diff;
}

}  // namespace

// --- move -------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* a = new MoveBy();
  a->delta_ = delta;
  return autoreleased(a, duration);
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  end_ = start_ + delta_;
}
// Writes the position outright, so two moves on one node do not add up: whichever is stepped later
// wins the frame.
void MoveBy::update(float t) {
  if (target_) target_->setPosition(lerp(start_, end_, t));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* a = new MoveTo();
  a->destination_ = position;
  return autoreleased(a, duration);
}
MoveTo* MoveTo::clone() const { return create(duration_, destination_); }
void MoveTo::startWithTarget(Node* target) {
  // The base sets start_; the end_ it derives from the old delta_ is replaced below. From (10, 0)
  // to (30, 5), delta_ becomes (20, 5).
  MoveBy::startWithTarget(target);
  end_ = destination_;
  delta_ = end_ - start_;
}

// --- scale ------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* a = new ScaleTo();
  a->argX_ = scaleX;
  a->argY_ = scaleY;
  return autoreleased(a, duration);
}
ScaleTo* ScaleTo::clone() const { return create(duration_, argX_, argY_); }
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  endX_ = argX_;
  endY_ = argY_;
}
void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(lerp(startX_, endX_, t));
  target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  auto* a = new ScaleBy();
  a->argX_ = scaleX;
  a->argY_ = scaleY;
  return autoreleased(a, duration);
}
ScaleBy* ScaleBy::clone() const { return create(duration_, argX_, argY_); }
// Undoes a factor by its inverse, 2 by 0.5, so both factors must be non-zero.
ScaleBy* ScaleBy::reverse() const { return create(duration_, 1 / argX_, 1 / argY_); }
void ScaleBy::startWithTarget(Node* target) {
  // The base leaves the bare factors in endX_ and endY_; they become products here: a start of 0.5
  // with factor 3 ends at 1.5.
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * argX_;
  endY_ = startY_ * argY_;
}

// --- fade -------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* a = new FadeTo();
  a->to_ = opacity;
  return autoreleased(a, duration);
}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // FadeIn and FadeOut start here too, so they go from the present opacity: a node at 100 fades in
  // from 100, not from 0.
  from_ = target->getOpacity();
}
void FadeTo::update(float t) {
  // Worked out in float and cut to a whole number: 255 to 0 at t = 0.5 gives 127.5, stored as 127.
  if (target_) target_->setOpacity(static_cast<uint8_t>(lerp<float>(from_, to_, t)));
}

FadeIn* FadeIn::create(float duration) {
  auto* a = new FadeIn();
  a->to_ = 255;
  return autoreleased(a, duration);
}
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
  auto* a = new FadeOut();
  a->to_ = 0;
  return autoreleased(a, duration);
}
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- rotate -----------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
  auto* a = new RotateTo();
  a->toX_ = angleX;
  a->toY_ = angleY;
  return autoreleased(a, duration);
}
RotateTo* RotateTo::clone() const { return create(duration_, toX_, toY_); }
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Wrapped so that one correction in shortestTurn is enough for targets from -180 to 180: a node
  // at 730 counts as 10.
  startX_ = wrapAngle(target->getRotationSkewX());
  startY_ = wrapAngle(target->getRotationSkewY());
  diffX_ = shortestTurn(startX_, toX_);
  diffY_ = shortestTurn(startY_, toY_);
}
void RotateTo::update(float t) {
  if (!target_) return;
  // The sum is not wrapped back: 350 turned to 10 ends at 370, the same direction.
  target_->setRotationSkewX(startX_ + diffX_ * t);
  target_->setRotationSkewY(startY_ + diffY_ * t);
}

RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
  auto* a = new RotateBy();
  a->byX_ = angleX;
  a->byY_ = angleY;
  return autoreleased(a, duration);
}
RotateBy* RotateBy::clone() const { return create(duration_, byX_, byY_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -byX_, -byY_); }
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getRotationSkewX();
  startY_ = target->getRotationSkewY();
}
void RotateBy::update(float t) {
  if (!target_) return;
  target_->setRotationSkewX(startX_ + byX_ * t);
  target_->setRotationSkewY(startY_ + byY_ * t);
}

// --- blink ------------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
  auto* a = new Blink();
  a->times_ = times > 0 ? times : 1;
  return autoreleased(a, duration);
}
Blink* Blink::clone() const { return create(duration_, times_); }
void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
  // The final call is passed over, as t = 1 falls on a slice edge and could leave the node hidden;
  // stop() sets the last state.
  if (!target_ || isDone()) return;
  const float slice = 1.f / times_;
  // Each slice is hidden in its first half: with 2 blinks a slice is 0.5, so t = 0.1 hides, 0.3
  // shows and 0.6 hides again.
  target_->setVisible(std::fmod(t, slice) > slice / 2);
}
void Blink::stop() {
  // Must precede the base stop, which clears target_.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

// --- jump -------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  auto* a = new JumpBy();
  a->delta_ = delta;
  a->height_ = height;
  a->jumps_ = jumps;
  return autoreleased(a, duration);
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }
void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  end_ = start_ + delta_;
}
void JumpBy::update(float t) {
  if (!target_) return;
  if (t >= 1) {
    target_->setPosition(end_);
    return;
  }
  // frac is the progress within one jump, and 4 * frac * (1 - frac) peaks at 1 halfway. With
  // height 40 and 2 jumps, t = 0.25 gives frac 0.5 and a lift of 40; t = 0.5 is back on the
  // straight line.
  const float frac = std::fmod(t * jumps_, 1.f);
  const float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
  target_->setPosition(start_ + Vec2(delta_.x * t, y));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  auto* a = new JumpTo();
  a->destination_ = position;
  a->height_ = height;
  a->jumps_ = jumps;
  return autoreleased(a, duration);
}
JumpTo* JumpTo::clone() const { return create(duration_, destination_, height_, jumps_); }
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  end_ = destination_;
  delta_ = end_ - start_;
}

// --- bezier -----------------------------------------------------------------

namespace {
// One axis of a cubic Bezier whose first point is 0, so that point's term drops out. With b, c and
// d all 8, t = 0.5 gives 3 + 3 + 1 = 7.
float bezierAt(float b, float c, float d, float t) {
  const float u = 1 - t;
  return 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  auto* a = new BezierBy();
  a->config_ = config;
  return autoreleased(a, duration);
}
BezierBy* BezierBy::clone() const { return create(duration_, config_); }
BezierBy* BezierBy::reverse() const {
  const BezierConfig& c = config_;
  // Walks the same curve backwards: the control points swap and are measured from the old end. On
  // one axis, 2, 8, 10 becomes -2, -8, -10.
  return create(duration_, {c.controlPoint_2 - c.endPosition, c.controlPoint_1 - c.endPosition, -c.endPosition});
}
void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  end_ = start_ + config_.endPosition;
}
void BezierBy::update(float t) {
  if (!target_) return;
  const BezierConfig& c = config_;
  if (t >= 1) {
    target_->setPosition(end_);
    return;
  }
  target_->setPosition(start_ + Vec2(bezierAt(c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                                     bezierAt(c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t)));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  auto* a = new BezierTo();
  a->absolute_ = config;
  return autoreleased(a, duration);
}
BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }
void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  // Offsets are made afresh from absolute_ at each start, so a second run from elsewhere still
  // ends at the same point.
  config_ = {absolute_.controlPoint_1 - start_, absolute_.controlPoint_2 - start_, absolute_.endPosition - start_};
  end_ = absolute_.endPosition;
}

// --- delay ------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(), duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }

}  // namespace eng
