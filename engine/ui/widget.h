#pragma once
// The base of every UI widget: touch handling with the four touch-event
// kinds, a click listener, enabled / bright states and a hit test on the
// content box in world space.
//
// A touch that begins on an enabled, touchable, visible widget is claimed
// (and swallowed by default): kind 0 Began; 1 Moved for every move; on
// release 2 Ended when the finger is still on the widget, else 3 Cancelled.
// The click listener fires with Ended. A widget inside a scroll view hands
// its touches on to it, and a drag that turns into a scroll cancels the press.
#include <functional>

#include "engine/core/event_listener.h"
#include "engine/core/node.h"

namespace eng::ui {

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

// Where a widget's picture comes from: a picture file, or a sprite frame.
enum class TextureResType { LOCAL, PLIST };

// Points a finger may move between press and release and still be a tap.
inline constexpr float kTapSlop = 8;

class Widget : public Node {
 public:
  using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Ref* sender)>;

  // Opacity and tint reach the pictures and labels inside a widget.
  Widget() { cascadeOpacity_ = cascadeColor_ = true; }  // use create()

  static Widget* create();

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // A disabled widget takes no touches and fires nothing.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // The dimmed look; touch handling does not depend on it.
  virtual void setBright(bool bright);
  bool isBright() const { return bright_; }
  // True while a claimed touch is on the widget.
  bool isHighlighted() const { return highlighted_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }

  void addTouchEventListener(TouchEventCallback callback) { touchCallback_ = std::move(callback); }
  void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
  bool hasTouchEventListener() const { return bool(touchCallback_); }
  bool hasClickEventListener() const { return bool(clickCallback_); }

  // The world point lies in the content box and inside the clip area of
  // every clipping ancestor.
  virtual bool hitTest(const Vec2& worldPoint) const;

  // For scroll views: the press this widget holds is taken over.
  void cancelPress();

  void onEnter() override;
  void onExit() override;

 protected:
  // Look changes for subclasses.
  virtual void onPressStateChanged() {}
  virtual void onBrightChanged() {}
  // A descendant's touch, handed on after the descendant handled it: scroll
  // views override this to scroll when a press turns into a drag.
  virtual void interceptTouch(TouchEventType type, Widget* sender, Touch* touch) {}

  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* touch);
  virtual void onTouchEnded(Touch* touch);
  virtual void onTouchCancelled(Touch* touch);

 private:
  void updateListener();
  void setHighlighted(bool highlighted);
  void fire(TouchEventType type);
  void passToParents(TouchEventType type, Touch* touch);
  bool visibleInTree() const;

  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool pressCancelled_ = false;
  bool swallow_ = true;
  RefPtr<EventListenerTouchOneByOne> listener_;
  TouchEventCallback touchCallback_;
  ClickCallback clickCallback_;
};

}  // namespace eng::ui
