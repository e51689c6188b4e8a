/*
 * Turns injected touches and keys into events and offers them to the registered listeners in
 * priority order. The list holds a reference to each listener from add() until removal. Dispatch
 * walks a snapshot of that list, so callbacks may add or remove listeners; a listener added
 * meanwhile waits for the next event, and the flags of the others are checked again before each
 * call. A touch is followed through claims: a listener that accepts its beginning gets the rest of
 * it.
 */
#include "engine/core/event_dispatcher.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/services/log.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* l = new EventListenerTouchOneByOne();
  l->autorelease();
  return l;
}

// Copies the callbacks and the swallow setting, but not the registration or the claimed touches,
// so the copy has to be added on its own.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
  auto* l = create();
  l->onTouchBegan = onTouchBegan;
  l->onTouchMoved = onTouchMoved;
  l->onTouchEnded = onTouchEnded;
  l->onTouchCancelled = onTouchCancelled;
  l->swallow_ = swallow_;
  return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* l = new EventListenerKeyboard();
  l->autorelease();
  return l;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
  auto* l = create();
  l->onKeyPressed = onKeyPressed;
  l->onKeyReleased = onKeyReleased;
  return l;
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// Callers have already ruled out null and a second registration. order_ grows with each addition
// and breaks ties between equal priorities.
void EventDispatcher::add(EventListener* listener) {
  listener->retain();
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node || listener->registered_) {
    log(LogLevel::Error, "input", "listener not added (null, no node, or added already)");
    return;
  }
  listener->node_ = node;
  node->hasListeners_ = true;
  listener->fixedPriority_ = 0;
  // A node that is not running gets a paused listener, which stays silent until
  // resumeEventListenersForTarget() is called for the node.
  listener->paused_ = !node->isRunning();
  add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  // Priority 0 is refused because listeners tied to a node carry that value.
  if (!listener || priority == 0 || listener->registered_) {
    log(LogLevel::Error, "input", "listener not added (null, priority 0, or added already)");
    return;
  }
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->paused_ = false;
  add(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  // Cleared before the release, which may destroy the listener. A dispatch in progress sees the
  // flag and skips it.
  listener->registered_ = false;
  listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
  // Releases wait until the list is consistent again, since destroying a listener also destroys
  // what its callbacks captured, and that code could call back into the dispatcher.
  std::vector<EventListener*> removed;
  std::erase_if(listeners_, [&](EventListener* l) {
    if (l->node_ != node) return false;
    removed.push_back(l);
    return true;
  });
  for (EventListener* l : removed) {
    l->registered_ = false;
    l->release();
  }
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> removed;
  removed.swap(listeners_);
  for (EventListener* l : removed) {
    l->registered_ = false;
    l->release();
  }
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node) {
  for (EventListener* l : listeners_)
    if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node) {
  for (EventListener* l : listeners_)
    if (l->node_ == node) l->paused_ = false;
}

// Builds the snapshot for one event; the RefPtrs keep listeners alive even if a callback removes
// them. With node A drawn before node B and fixed priorities -5 and 3, the order is -5, B, A, 3.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(EventListener::Type type) const {
  struct Ranked {
    EventListener* listener;
    int group;  // 0 fixed below 0, 1 scene graph, 2 fixed above 0
    long rank;  // within the group: lower first
  };
  std::vector<Ranked> ranked;
  std::unordered_map<const Node*, long> drawIndex;
  bool drawOrderKnown = false;
  for (EventListener* l : listeners_) {
    if (l->type_ != type || !l->enabled_ || l->paused_) continue;
    if (!l->node_) {
      ranked.push_back({l, l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_});
      continue;
    }
    // The draw order is collected at most once per call, and not at all when no node listener
    // passes the filter above.
    if (!drawOrderKnown) {
      drawOrderKnown = true;
      if (Scene* scene = Director::getInstance()->getRunningScene()) {
        std::vector<const Node*> order;
        scene->collectInDrawOrder(order);
        for (std::size_t i = 0; i < order.size(); ++i) drawIndex[order[i]] = static_cast<long>(i);
      }
    }
    auto it = drawIndex.find(l->node_);
    // A node outside the running scene has no index, so its listener is left out.
    if (it != drawIndex.end()) ranked.push_back({l, 1, -it->second});  // drawn last, asked first
  }
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.rank != b.rank) return a.rank < b.rank;
    // std::sort is not stable, so equal ranks need this to keep the order of registration.
    return a.listener->order_ < b.listener->order_;
  });
  std::vector<RefPtr<EventListener>> out;
  out.reserve(ranked.size());
  for (const Ranked& r : ranked) out.emplace_back(r.listener);
  return out;
}

void EventDispatcher::dispatchEvent(Event& event) {
  if (event.getType() == Event::Type::Touch)
    dispatchTouch(static_cast<EventTouch&>(event));
  else
    dispatchKeyboard(static_cast<EventKeyboard&>(event));
}

void EventDispatcher::dispatchTouch(EventTouch& event) {
  const auto order = listenersInOrder(EventListener::Type::TouchOneByOne);
  const auto code = event.getEventCode();
  for (Touch* touch : event.getTouches()) {
    for (const auto& held : order) {
      auto* l = static_cast<EventListenerTouchOneByOne*>(held.get());
      if (!l->registered_ || !l->enabled_ || l->paused_) continue;  // changed by an earlier callback
      event.setCurrentTarget(l->node_);
      if (code == EventTouch::EventCode::Began) {
        if (!l->onTouchBegan || !l->onTouchBegan(touch, &event)) {
          // A listener can refuse the touch and still stop the event for those after it.
          if (event.isStopped()) return;
          continue;
        }
        // The callback may have removed its own listener, which then gets no claim.
        if (l->registered_) l->claimed_.push_back(touch);
      } else {
        auto it = std::find(l->claimed_.begin(), l->claimed_.end(), touch);
        if (it == l->claimed_.end()) continue;
        if (code == EventTouch::EventCode::Moved) {
          if (l->onTouchMoved) l->onTouchMoved(touch, &event);
        } else {
          // Erased before the handler runs, because the handler may change claimed_ and invalidate
          // the iterator.
          l->claimed_.erase(it);
          const auto& handler = code == EventTouch::EventCode::Ended ? l->onTouchEnded : l->onTouchCancelled;
          if (handler) handler(touch, &event);
        }
      }
      // Stopping ends the whole event, including its remaining touches, while swallowing ends just
      // the current touch. Swallowing is reached only by a listener that claimed the touch.
      if (event.isStopped()) return;
      if (l->swallow_) break;
    }
  }
}

// Keys have no claims or swallowing: each active listener is asked in turn until one stops the
// event, and a release can reach a listener that did not see the press.
void EventDispatcher::dispatchKeyboard(EventKeyboard& event) {
  for (const auto& held : listenersInOrder(EventListener::Type::Keyboard)) {
    auto* l = static_cast<EventListenerKeyboard*>(held.get());
    if (!l->registered_ || !l->enabled_ || l->paused_) continue;
    event.setCurrentTarget(l->getSceneGraphNode());
    const auto& handler = event.isPressed() ? l->onKeyPressed : l->onKeyReleased;
    if (handler) handler(event.getKeyCode(), &event);
    if (event.isStopped()) return;
  }
}

// One Touch object serves an id from Began to Ended or Cancelled, because claims are matched by
// pointer. Ended also moves the touch, so its delta covers the last stretch: after a move to x 30,
// ending at x 35 gives 5.
void EventDispatcher::injectTouch(EventTouch::EventCode code, int id, const Vec2& location) {
  RefPtr<Touch> touch;
  if (code == EventTouch::EventCode::Began) {
    if (touches_.count(id)) return;  // already down: the platform repeated itself
    touch = RefPtr<Touch>::adopt(new Touch(id, location));
    touches_.emplace(id, touch);
  } else {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;  // never began, or ended already
    touch = it->second;
    touch->moveTo(location);
  }
  EventTouch event(code, {touch.get()});
  dispatchTouch(event);
  if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled) {
    // The local RefPtr keeps the Touch alive past this erase for the comparison below.
    touches_.erase(id);
    // Clears claims the dispatch did not reach, for instance those of a paused listener or one
    // behind a stopped event. A leftover pointer could otherwise match a later Touch at the same
    // address.
    for (EventListener* l : listeners_)
      if (l->type_ == EventListener::Type::TouchOneByOne)
        std::erase(static_cast<EventListenerTouchOneByOne*>(l)->claimed_, touch.get());
  }
}

void EventDispatcher::injectTouchBegan(int id, const Vec2& p) { injectTouch(EventTouch::EventCode::Began, id, p); }
void EventDispatcher::injectTouchMoved(int id, const Vec2& p) { injectTouch(EventTouch::EventCode::Moved, id, p); }
void EventDispatcher::injectTouchEnded(int id, const Vec2& p) { injectTouch(EventTouch::EventCode::Ended, id, p); }
void EventDispatcher::injectTouchCancelled(int id, const Vec2& p) { injectTouch(EventTouch::EventCode::Cancelled, id, p); }

void EventDispatcher::injectKeyPressed(KeyCode key) {
  // The event lives on the stack, so a handler must not keep its pointer after returning.
  EventKeyboard event(key, true);
  dispatchKeyboard(event);
}

void EventDispatcher::injectKeyReleased(KeyCode key) {
  EventKeyboard event(key, false);
  dispatchKeyboard(event);
}

// Forgets touches and claims together without calling onTouchCancelled. Later moves or ends for
// the old ids are ignored until a new Began.
void EventDispatcher::clearTouches() {
  touches_.clear();
  for (EventListener* l : listeners_)
    if (l->type_ == EventListener::Type::TouchOneByOne) static_cast<EventListenerTouchOneByOne*>(l)->claimed_.clear();
}

}  // namespace eng
