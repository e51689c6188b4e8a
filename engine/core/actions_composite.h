#pragma once
// Actions made of actions. A sequence runs its actions one after the other
// and hands the time a finished action did not use to the next one in the
// same step, so a callback after a move fires on the frame the move ends.
// A spawn runs its actions together and ends with the longest. Composites
// are driven by step(); they cannot be driven by update(t).
#include <concepts>
#include <vector>

#include "engine/core/action.h"

namespace eng {

class Sequence : public ActionInterval {
 public:
  // Null entries are skipped, so a trailing nullptr is allowed.
  static Sequence* create(std::vector<FiniteTimeAction*> actions);
  template <class... A>
    requires(std::convertible_to<A, FiniteTimeAction*> && ...)
  static Sequence* create(A... actions) {
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
  }
  ~Sequence() override;

  Sequence* clone() const override;
  Sequence* reverse() const override;  // null when a part has no reverse
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return current_ >= actions_.size(); }

 private:
  std::vector<FiniteTimeAction*> actions_;  // retained
  std::size_t current_ = 0;
  bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::vector<FiniteTimeAction*> actions);
  template <class... A>
    requires(std::convertible_to<A, FiniteTimeAction*> && ...)
  static Spawn* create(A... actions) {
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  ~Spawn() override;

  Spawn* clone() const override;
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return running_ == 0; }

 private:
  std::vector<FiniteTimeAction*> actions_;  // retained
  std::vector<bool> finished_;
  std::size_t running_ = 0;
};

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;

  Repeat* clone() const override;
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return count_ >= times_; }

 private:
  FiniteTimeAction* inner_ = nullptr;  // retained
  unsigned times_ = 0;
  unsigned count_ = 0;
};

// Never done; a zero-length inner action runs once a frame.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;

  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return false; }

 private:
  ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace eng
