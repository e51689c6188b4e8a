/*
 * Runs groups of actions in order, side by side or repeatedly by forwarding step() to child
 * actions. Each composite retains its children in create() and releases them in its destructor.
 * startWithTarget() has to come before step(), as it resets the progress state. The step() methods
 * check target_ again after a child has run, because a child's callback can stop the composite
 * from inside its own step.
 */
#include "engine/core/actions_composite.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/services/log.h"

namespace eng {
namespace {

// Drops the null entries and retains the others.
std::vector<FiniteTimeAction*> retainAll(std::vector<FiniteTimeAction*> actions) {
  std::erase(actions, nullptr);
  for (FiniteTimeAction* a : actions) a->retain();
  return actions;
}

void releaseAll(const std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* a : actions) a->release();
}

// Results keep the order of the input, and a null from f stays in the list, where the reverse()
// methods look for it.
template <class F>
std::vector<FiniteTimeAction*> mapAll(const std::vector<FiniteTimeAction*>& actions, F f) {
  std::vector<FiniteTimeAction*> out;
  for (FiniteTimeAction* a : actions) out.push_back(f(a));
  return out;
}

}  // namespace

// --- sequence ---------------------------------------------------------------

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
  auto* s = new Sequence();
  s->actions_ = retainAll(std::move(actions));
  float total = 0;
  for (FiniteTimeAction* a : s->actions_) total += a->getDuration();
  s->initWithDuration(total);
  s->autorelease();
  return s;
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const {
  return create(mapAll(actions_, [](FiniteTimeAction* a) { return a->clone(); }));
}

Sequence* Sequence::reverse() const {
  auto reversed = mapAll(actions_, [](FiniteTimeAction* a) { return a->reverse(); });
  // Checked before create(), which would drop the null and build a sequence with a part missing.
  if (std::find(reversed.begin(), reversed.end(), nullptr) != reversed.end()) return nullptr;
  std::reverse(reversed.begin(), reversed.end());
  return create(reversed);
}

// Starts no child yet: step() starts each one when its turn comes, so a child begins from the
// state its predecessors left on the target.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::step(float dt) {
  elapsed_ += dt;
  float remaining = dt;
  // Several children can finish in one step. With children of 0.3 and 0.5 seconds, step(0.4) ends
  // the first with 0.1 left over, then starts the second and steps it by 0.1. An empty sequence
  // skips the loop and counts as done.
  while (current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_];
    if (!currentStarted_) {
      a->startWithTarget(target_);
      currentStarted_ = true;
    }
    a->step(remaining);
    // A callback may have stopped us (stopAllActions, removeFromParent).
    if (!target_ || !a->isDone()) return;
    remaining = a->getOvershoot();
    a->stop();
    currentStarted_ = false;
    ++current_;
  }
}

void Sequence::stop() {
  // Children before current_ were stopped in step() and later ones have not started, so at most
  // one is left to stop.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

// --- spawn ------------------------------------------------------------------

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
  auto* s = new Spawn();
  s->actions_ = retainAll(std::move(actions));
  float longest = 0;
  for (FiniteTimeAction* a : s->actions_) longest = std::max(longest, a->getDuration());
  s->initWithDuration(longest);
  s->autorelease();
  return s;
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const {
  return create(mapAll(actions_, [](FiniteTimeAction* a) { return a->clone(); }));
}

Spawn* Spawn::reverse() const {
  auto reversed = mapAll(actions_, [](FiniteTimeAction* a) { return a->reverse(); });
  if (std::find(reversed.begin(), reversed.end(), nullptr) != reversed.end()) return nullptr;
  return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // One flag per child, at the same index as in actions_; running_ counts the flags still false.
  finished_.assign(actions_.size(), false);
  running_ = actions_.size();
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::step(float dt) {
  elapsed_ += dt;
  // Each child gets the full dt. A finished child is stopped once and then skipped: children of
  // 0.2 and 0.5 seconds leave running_ at 1 after 0.2 seconds and at 0 after 0.5.
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    actions_[i]->step(dt);
    if (!target_) return;
    if (actions_[i]->isDone()) {
      actions_[i]->stop();
      finished_[i] = true;
      --running_;
    }
  }
}

void Spawn::stop() {
  // finished_ is empty if the spawn was never started, and the size check then leaves the children
  // alone. Setting the flags below keeps a second stop() from reaching them again.
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  finished_.assign(actions_.size(), true);
  running_ = 0;
  ActionInterval::stop();
}

// --- repeat -----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  if (!action) {
    log(LogLevel::Error, "actions", "Repeat::create: no action to repeat");
    return nullptr;
  }
  auto* r = new Repeat();
  r->inner_ = action;
  action->retain();
  r->times_ = times;
  r->initWithDuration(action->getDuration() * times);
  r->autorelease();
  return r;
}

Repeat::~Repeat() { inner_->release(); }

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
  FiniteTimeAction* r = inner_->reverse();
  return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  // With zero times the inner action is not started, and isDone() is true at once.
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::step(float dt) {
  elapsed_ += dt;
  float remaining = dt;
  while (count_ < times_) {
    inner_->step(remaining);
    if (!target_ || !inner_->isDone()) return;
    remaining = inner_->getOvershoot();
    inner_->stop();
    // Counting before the restart keeps a run from starting after the last. With times_ at 3,
    // startWithTarget() begins the first run and this line the second and third.
    if (++count_ < times_) inner_->startWithTarget(target_);
  }
}

void Repeat::stop() {
  if (count_ < times_ && inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}

// --- repeat forever ---------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) {
    log(LogLevel::Error, "actions", "RepeatForever::create: no action to repeat");
    return nullptr;
  }
  auto* r = new RepeatForever();
  r->inner_ = action;
  action->retain();
  r->autorelease();
  return r;
}

RepeatForever::~RepeatForever() { inner_->release(); }

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  elapsed_ += dt;
  float remaining = dt;
  // One long step can cover several runs: with an inner action of 0.5 seconds, step(1.2) completes
  // two runs and puts 0.2 into the third.
  for (;;) {
    inner_->step(remaining);
    if (!target_ || !inner_->isDone()) return;
    remaining = inner_->getOvershoot();
    inner_->stop();
    inner_->startWithTarget(target_);
    // The inner action is already restarted, so the next frame can step it directly. Without this
    // return a zero-length action would finish on each pass and the loop would not end.
    if (inner_->getDuration() <= kTimeEpsilon) return;  // once a frame, not forever now
  }
}

void RepeatForever::stop() {
  if (inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}

}  // namespace eng
