#pragma once
// Listeners: a touch listener claims a touch by answering true to began;
// only a claimed touch brings moved, ended and cancelled. A swallowing
// listener keeps the touches it claims from the listeners after it.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace eng {

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard };

  Type getType() const { return type_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // Still in a dispatcher (removal during an event takes effect at once).
  bool isRegistered() const { return registered_; }
  Node* getSceneGraphNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  bool paused_ = false;     // its node is not in the running scene
  Node* node_ = nullptr;    // scene-graph priority; null for fixed priority
  int fixedPriority_ = 0;
  unsigned long order_ = 0; // registration order, for ties
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  // A new, unregistered listener with the same callbacks and swallowing.
  EventListenerTouchOneByOne* clone() const;

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  std::vector<const Touch*> claimed_;
  bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  EventListenerKeyboard* clone() const;

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace eng
