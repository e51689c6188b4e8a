#pragma once
// Instant actions: they act on their first step and are done.
#include <functional>

#include "engine/core/action.h"

namespace eng {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> callback);
  CallFunc* clone() const override;
  CallFunc* reverse() const override { return clone(); }
  void update(float t) override;

 private:
  std::function<void()> callback_;
};

// Calls back with the target.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> callback);
  CallFuncN* clone() const override;
  CallFuncN* reverse() const override { return clone(); }
  void update(float t) override;

 private:
  std::function<void(Node*)> callback_;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override { return create(); }
  ActionInstant* reverse() const override;
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override { return create(); }
  ActionInstant* reverse() const override { return Show::create(); }
  void update(float t) override;
};

// Removes the target from its parent, with cleanup unless told otherwise.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override { return create(cleanup_); }
  RemoveSelf* reverse() const override { return clone(); }
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

}  // namespace eng
