/*
 * Turns the dispatcher's touches into the pressed look, the touch and click callbacks, and
 * interceptTouch calls on ancestor widgets. updateListener keeps the registration in step with
 * `touchEnabled_` and with the node running. The touch handlers settle the highlight first, then
 * fire the callbacks, then tell the ancestors, so a cancelPress made from interceptTouch comes
 * after this widget's own callback for that event and shapes the ones that follow.
 */
#include "engine/ui/widget.h"

#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/ui/layout.h"

namespace eng::ui {

Widget* Widget::create() { return createWithInit<Widget>(); }

void Widget::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  updateListener();
}

void Widget::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The listener stays registered, so a press under way still gets its events; released while
  // disabled, it comes out as CANCELED without a click.
  if (!enabled) setHighlighted(false);
  onBrightChanged();
}

void Widget::setBright(bool bright) {
  if (bright_ == bright) return;
  bright_ = bright;
  onBrightChanged();
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::onEnter() {
  Node::onEnter();
  updateListener();
}

void Widget::onExit() {
  Node::onExit();
  setHighlighted(false);  // a touch held while leaving never ends here
}

// The listener is registered while touch is enabled; cleanup drops it from
// the dispatcher, so entering again registers a fresh one.
void Widget::updateListener() {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  if (!touchEnabled_) {
    if (listener_) dispatcher->removeEventListener(listener_.get());
    listener_.reset();
    setHighlighted(false);
    return;
  }
  if (listener_ && listener_->isRegistered()) return;
  // Outside a running scene nothing is registered; onEnter comes back here.
  if (!isRunning()) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(swallow_);
  listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
  listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
  dispatcher->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

bool Widget::visibleInTree() const {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  return Rect(Vec2::ZERO, getContentSize()).containsPoint(local) && insideClippingAncestors(this, worldPoint);
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  onPressStateChanged();
}

void Widget::cancelPress() {
  pressCancelled_ = true;
  setHighlighted(false);
}

void Widget::fire(TouchEventType type) {
  // A listener may remove this widget; keep it alive to the end of the call.
  RefPtr<Widget> self(this);
  if (touchCallback_) {
    // Called through a copy, because the callback may replace `touchCallback_` and so destroy the
    // function that is running.
    TouchEventCallback callback = touchCallback_;
    callback(this, type);
  }
  if (type == TouchEventType::ENDED && clickCallback_) {
    ClickCallback callback = clickCallback_;
    callback(this);
  }
}

void Widget::passToParents(TouchEventType type, Touch* touch) {
  for (Node* n = getParent(); n; n = n->getParent())
    if (auto* w = dynamic_cast<Widget*>(n)) w->interceptTouch(type, this, touch);
}

bool Widget::onTouchBegan(Touch* touch) {
  if (!enabled_ || !touchEnabled_ || !visibleInTree() || !hitTest(touch->getLocation())) return false;
  RefPtr<Widget> self(this);
  pressCancelled_ = false;
  setHighlighted(true);
  fire(TouchEventType::BEGAN);
  passToParents(TouchEventType::BEGAN, touch);
  return true;
}

void Widget::onTouchMoved(Touch* touch) {
  RefPtr<Widget> self(this);
  // Sliding off drops the highlight and sliding back restores it, unless cancelPress took the
  // press over; that flag lasts until the next onTouchBegan.
  setHighlighted(enabled_ && !pressCancelled_ && hitTest(touch->getLocation()));
  fire(TouchEventType::MOVED);
  passToParents(TouchEventType::MOVED, touch);
}

void Widget::onTouchEnded(Touch* touch) {
  RefPtr<Widget> self(this);
  // A finger lifted where it pressed taps what it pressed, though the widget
  // moved under it meanwhile (a panel popping in, a button's squash).
  const bool tapped = touch->getLocation().distance(touch->getStartLocation()) <= kTapSlop && visibleInTree();
  // Pressed at (100, 100) and lifted at (105, 105), the finger moved about 7.1 points, within
  // kTapSlop, so the hit test is skipped. At 9 points the widget must still lie under the finger.
  const bool inside = enabled_ && !pressCancelled_ && (tapped || hitTest(touch->getLocation()));
  setHighlighted(false);
  fire(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
  // Ancestors get ENDED even when this widget fired CANCELED: a scroll view has to learn that the
  // finger was lifted.
  passToParents(TouchEventType::ENDED, touch);
}

void Widget::onTouchCancelled(Touch* touch) {
  RefPtr<Widget> self(this);
  setHighlighted(false);
  fire(TouchEventType::CANCELED);
  passToParents(TouchEventType::CANCELED, touch);
}

}  // namespace eng::ui
