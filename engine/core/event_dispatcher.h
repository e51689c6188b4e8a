#pragma once
// Delivers input to listeners in priority order: fixed priorities below 0
// (lowest first), then scene-graph listeners from what is drawn on top down
// to the bottom, then fixed priorities above 0. Listeners added during an
// event get the next one; removed ones get nothing more, at once.
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/event_listener.h"

namespace eng {

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  // The listener is paused while the node is not running and removed when
  // the node is cleaned up.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Priority 0 is reserved for scene-graph listeners.
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(const Node* node);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(const Node* node);
  void resumeEventListenersForTarget(const Node* node);

  // Input, in design coordinates. The window layer and tests call these.
  void injectTouchBegan(int id, const Vec2& location);
  void injectTouchMoved(int id, const Vec2& location);
  void injectTouchEnded(int id, const Vec2& location);
  void injectTouchCancelled(int id, const Vec2& location);
  void injectKeyPressed(KeyCode key);
  void injectKeyReleased(KeyCode key);
  // Ends the touches in progress (scene reset).
  void clearTouches();

  void dispatchEvent(Event& event);

 private:
  void add(EventListener* listener);
  std::vector<RefPtr<EventListener>> listenersInOrder(EventListener::Type type) const;
  void dispatchTouch(EventTouch& event);
  void dispatchKeyboard(EventKeyboard& event);
  void injectTouch(EventTouch::EventCode code, int id, const Vec2& location);

  std::vector<EventListener*> listeners_;  // retained, in registration order
  std::unordered_map<int, RefPtr<Touch>> touches_;
  unsigned long nextOrder_ = 0;
};

}  // namespace eng
