#pragma once
// A jitter around the node's starting position; the node is put back when the shake ends.
#include "engine/core/action.h"
#include "engine/core/math.h"

// a + r * (b - a) for a 31-bit draw r / 2^31: a value in [a, b).
float fgRangeRand(float a, float b);

class KLShake : public eng::ActionInterval {
 public:
  static KLShake* create(float duration, float strengthX, float strengthY);
  static KLShake* create(float duration, float strength) { return create(duration, strength, strength); }
  bool initWithDuration(float duration, float strengthX, float strengthY);

  void startWithTarget(eng::Node* target) override;
  // The progress value is ignored: every frame draws a new offset.
  void update(float t) override;
  void stop() override;
  // Negated strengths jitter the same way.
  KLShake* reverse() const override;
  KLShake* clone() const override;

 private:
  float startX_ = 0;
  float startY_ = 0;
  float strengthX_ = 0;
  float strengthY_ = 0;
};
