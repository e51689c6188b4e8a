#pragma once
// Actions change a node over time. The action manager steps every running
// action once a frame with the frame's dt; an action of duration d finishes
// on the frame where its accumulated time reaches d (within kTimeEpsilon),
// and its last update is always update(1), so the final state is exact.
//
// Game code defines its own interval actions by deriving from
// ActionInterval: override startWithTarget (call the base first), update(t)
// with t in 0..1, stop (call the base last), clone and reverse.
#include "engine/core/ref.h"

namespace eng {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual Action* clone() const = 0;
  // The action that undoes this one, autoreleased; nullptr where there is
  // none (the "to" actions, for example).
  virtual Action* reverse() const { return nullptr; }

  virtual void startWithTarget(Node* target) { target_ = target; }
  // Ends the action where it stands. The manager calls it when the action is
  // done or removed; the target is null afterwards.
  virtual void stop() { target_ = nullptr; }
  virtual void step(float dt) = 0;
  // t runs from 0 (start) to 1 (end).
  virtual void update(float t) {}
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;

 private:
  int tag_ = INVALID_TAG;
};

// An action with a known length. Its clock keeps counting past the end so
// that sequences can hand the rest of a frame to the next action.
class FiniteTimeAction : public Action {
 public:
  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override { return nullptr; }

  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }
  float getElapsed() const { return elapsed_; }
  // Time of the last step beyond the end (0 while running, and for
  // differences below kTimeEpsilon).
  float getOvershoot() const;

 protected:
  float duration_ = 0;
  float elapsed_ = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  ActionInterval* clone() const override = 0;
  ActionInterval* reverse() const override { return nullptr; }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
};

// Acts once, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  ActionInstant* reverse() const override { return nullptr; }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

}  // namespace eng
