/*
 * Plays a fixed table of scale steps on one node within a single action. step carries frame time
 * through the table, beginStep fixes the start and end scale of each entry, and showStep sets the
 * scale between them.
 */
#include "game/board/landing_squash.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace {

enum class Kind { Wait, ScaleBy, ScaleTo };
struct SquashStep {
  float duration;
  Kind kind;
  float x, y;
};
const SquashStep kSteps[] = {
    {0.2f, Kind::Wait, 0, 0},
    {0.1f, Kind::ScaleBy, 1.2f, 0.8f},
    {0.1f, Kind::ScaleBy, 1 / 1.2f, 1 / 0.8f},
    {0.1f, Kind::ScaleBy, 1.05f, 0.9f},
    {0.1f, Kind::ScaleTo, 0.5f, 0.5f},
};
constexpr std::size_t kStepCount = std::size(kSteps);

}  // namespace

LandingSquash* LandingSquash::create() {
  auto* a = new LandingSquash();
  float total = 0;
  // The table's durations add up to 0.6 s, so changing a step also changes the action's length.
  for (const SquashStep& s : kSteps) total += s.duration;
  a->initWithDuration(total);
  a->autorelease();
  return a;
}

void LandingSquash::startWithTarget(eng::Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void LandingSquash::beginStep() {
  const SquashStep& s = kSteps[current_];
  stepElapsed_ = 0;
  // Read when the step begins, since ScaleBy multiplies the scale it finds. From 0.5 the ends are
  // (0.6, 0.4), (0.5, 0.5), (0.525, 0.45) and (0.5, 0.5).
  startX_ = target_->getScaleX();
  startY_ = target_->getScaleY();
  endX_ = s.kind == Kind::ScaleBy ? startX_ * s.x : s.x;
  endY_ = s.kind == Kind::ScaleBy ? startY_ * s.y : s.y;
}

void LandingSquash::showStep(float t) {
  if (kSteps[current_].kind == Kind::Wait) return;
  target_->setScaleX(t >= 1 ? endX_ : startX_ + (endX_ - startX_) * t);
  target_->setScaleY(t >= 1 ? endY_ : startY_ + (endY_ - startY_) * t);
}

// A step ends on the frame its time is reached; what is left of that frame goes to the next.
void LandingSquash::step(float dt) {
  elapsed_ += dt;
  float remaining = dt;
  // One long frame can finish several steps: 0.35 s uses up the wait and the first scaling, then
  // shows the second half done.
  while (target_ && current_ < kStepCount) {
    if (!currentStarted_) {
      beginStep();
      currentStarted_ = true;
    }
    const float duration = kSteps[current_].duration;
    stepElapsed_ += remaining;
    const bool done = stepElapsed_ + eng::kTimeEpsilon >= duration;
    showStep(done ? 1.f : std::max(0.f, stepElapsed_ / duration));
    if (!done) return;
    const float over = stepElapsed_ - duration;
    remaining = over > eng::kTimeEpsilon ? over : 0;
    currentStarted_ = false;
    ++current_;
  }
}
