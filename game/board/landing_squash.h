#pragma once
// The squash of a falling piece's face as it lands: wait 0.2 s, scale by (1.2, 0.8) in 0.1 s,
// back in 0.1 s, by (1.05, 0.9) in 0.1 s, then to 0.5 in 0.1 s. One action instead of a
// sequence of five: every falling piece gets one, and a refill moves most of the board. It
// steps exactly like the sequence would, each step starting from the scale the last one left.
#include <cstddef>

#include "engine/core/action.h"

class LandingSquash : public eng::ActionInterval {
 public:
  static LandingSquash* create();

  void startWithTarget(eng::Node* target) override;
  void step(float dt) override;
  LandingSquash* clone() const override { return create(); }

 private:
  void beginStep();
  void showStep(float t);

  std::size_t current_ = 0;
  bool currentStarted_ = false;
  float stepElapsed_ = 0;
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};
