#pragma once
// A scrolling view: an inner container, at least as large as the view,
// moved under the view's clipped frame.
//
// Percent jumps run from 0 to 100 and are clamped: vertically 0 shows the
// bottom of the container and 100 its top, so that the content point at
// height y sits at the view's centre for percent
// (y - viewHeight / 2) / (innerHeight - viewHeight) × 100; horizontally 0
// shows the left edge. Dragging follows the finger (with resistance past an
// end when bounce is on), a release keeps the speed and slows down, and a
// container left past an end springs back, as on a phone.
#include <vector>

#include "engine/ui/layout.h"

namespace eng::ui {

class ScrollView : public Layout {
 public:
  enum class Direction { VERTICAL, HORIZONTAL, BOTH };

  ScrollView() = default;  // use create()

  static ScrollView* create();
  bool init() override;

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
  bool isInertiaScrollEnabled() const { return inertia_; }

  Layout* getInnerContainer() const { return inner_; }
  // Grown to at least the view's size on each axis.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setContentSize(const Size& size) override;

  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  // Glides there in `seconds`; attenuated slows down towards the end.
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  float getScrolledPercentVertical() const;
  float getScrolledPercentHorizontal() const;
  // Dragged, gliding, springing back or running a scrollTo.
  bool isScrolling() const;
  void stopAutoScroll();

  // Children go into the inner container, and the lookups look there.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren() override;
  const std::vector<Node*>& getChildren() const override { return inner_->getChildren(); }
  using Node::getChildByName;
  Node* getChildByName(const std::string& name) const override { return inner_->getChildByName(name); }
  Node* getChildByTag(int tag) const override { return inner_->getChildByTag(tag); }

  void onEnter() override;
  void update(float dt) override;

 protected:
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void interceptTouch(TouchEventType type, Widget* sender, Touch* touch) override;

 private:
  struct Sample {
    double time;
    Vec2 delta;
  };
  void beginDrag(Touch* touch);
  void dragTo(Touch* touch, Widget* pressed);
  void release();
  void glideTo(const Vec2& to, float seconds, bool attenuated);
  Vec2 minOffset() const;  // the lowest container position on each axis (at most 0)
  Vec2 clampOffset(const Vec2& offset) const;
  Vec2 axes() const;       // 1 for each axis that scrolls
  void moveInner(const Vec2& offset);

  Layout* inner_ = nullptr;  // a child of this view
  Direction direction_ = Direction::VERTICAL;
  bool bounce_ = true;
  bool inertia_ = true;

  const Touch* touch_ = nullptr;  // the touch being followed, or null
  bool dragging_ = false;         // it moved far enough to scroll
  std::vector<Sample> samples_;
  double time_ = 0;
  Vec2 velocity_;                 // points a second, while gliding
  bool gliding_ = false;

  bool autoScrolling_ = false;
  Vec2 autoFrom_, autoTo_;
  float autoTime_ = 0, autoElapsed_ = 0;
  bool autoAttenuated_ = false;
};

}  // namespace eng::ui
