/*
 * Keeps the clock of timed and one-shot actions: starting zeroes elapsed_, and step adds dt and
 * passes progress to update. The clock runs on past the end, which is where getOvershoot gets its
 * remainder.
 */
#include "engine/core/action.h"

#include <algorithm>

#include "engine/core/math.h"

namespace eng {

float FiniteTimeAction::getOvershoot() const {
  // Rounding noise is no time: the next action starts exactly where this one ended.
  const float over = elapsed_ - duration_;
  return over > kTimeEpsilon ? over : 0;
}

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(duration, 0.f);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  // A duration of 0 is done on its first step, which keeps it out of the division.
  update(isDone() ? 1.f : std::max(0.f, elapsed_ / duration_));
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

void ActionInstant::step(float dt) {
  elapsed_ += dt;
  if (done_) return;
  done_ = true;
  update(1);
}

}  // namespace eng
