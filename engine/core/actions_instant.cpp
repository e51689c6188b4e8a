/*
 * Does the work of the one-shot actions in update(), which ignores its time argument and acts on
 * target_ or calls a stored callback. The create() functions hand out autoreleased objects, so a
 * caller that keeps one must retain it.
 */
#include "engine/core/actions_instant.h"

#include "engine/core/node.h"

namespace eng {
namespace {
template <class T>
T* autoreleased(T* action) {
  action->autorelease();
  return action;
}
}  // namespace

CallFunc* CallFunc::create(std::function<void()> callback) {
  auto* a = new CallFunc();
  a->callback_ = std::move(callback);
  return autoreleased(a);
}
// Copies the std::function, so state captured by value is duplicated while captured pointers still
// refer to the same objects.
CallFunc* CallFunc::clone() const { return create(callback_); }
void CallFunc::update(float) {
  if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
  auto* a = new CallFuncN();
  a->callback_ = std::move(callback);
  return autoreleased(a);
}
CallFuncN* CallFuncN::clone() const { return create(callback_); }
void CallFuncN::update(float) {
  if (callback_) callback_(target_);
}

Show* Show::create() { return autoreleased(new Show()); }
// Defined here because the header declares Hide after Show.
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* a = new RemoveSelf();
  a->cleanup_ = cleanup;
  return autoreleased(a);
}
void RemoveSelf::update(float) {
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace eng
