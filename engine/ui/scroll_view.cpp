/*
 * Scrolls content by moving one inner container between minOffset() and 0 on each axis, under the
 * view's clipped frame. Touches on the view itself and those passed up from child widgets through
 * interceptTouch() feed the same beginDrag(), dragTo() and release() steps. A release after a real
 * drag leaves a speed and the gliding_ flag for update(), which slows the container or springs it
 * back frame by frame. Timed scrolls also run in update() and take precedence there. A new drag,
 * jump or timed scroll first calls stopAutoScroll(), so two motions don't fight over the position.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/event.h"

namespace eng::ui {

namespace {

constexpr float kDragStart = kTapSlop;   // points the finger moves before a press becomes a scroll
constexpr float kOverDragFactor = 0.5f;  // past an end the container follows at half the finger's pace
constexpr double kVelocityWindow = 0.1;  // seconds of moves that set the release speed
constexpr float kGlideDecay = 2.5f;      // per second: speed falls to about 8% in one second
constexpr float kOverscrollDecay = 25;   // past an end the speed dies out fast
constexpr float kSpring = 12;            // per second, towards the end the container passed
constexpr float kRestSpeed = 5;          // points a second
constexpr float kRestDistance = 0.5f;

float clampPercent(float p) { return std::clamp(p, 0.0f, 100.0f); }

}  // namespace

ScrollView* ScrollView::create() { return createWithInit<ScrollView>(); }

bool ScrollView::init() {
  inner_ = Layout::create();
  // The base-class call is needed: this class's own addChild() forwards to inner_, so it would add
  // the container to itself.
  Layout::addChild(inner_, 0);
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

void ScrollView::onEnter() {
  Layout::onEnter();
  scheduleUpdate();  // cleanup drops it; a view added again scrolls again
}

void ScrollView::setContentSize(const Size& size) {
  Layout::setContentSize(size);
  // inner_ is null until init() has run. Passing the container its own size again grows it if the
  // view became larger, and clamps its position to the new range; a smaller view does not shrink
  // it.
  if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
  moveInner(clampOffset(inner_->getPosition()));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// A view 400 high over a container 1000 high gives -600: at y = 0 the container's bottom edge
// shows, at -600 its top. An axis with nothing to scroll gives 0.
Vec2 ScrollView::minOffset() const {
  const Size& view = getContentSize();
  const Size& inner = inner_->getContentSize();
  return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
  const Vec2 low = minOffset();
  return {std::clamp(offset.x, low.x, 0.0f), std::clamp(offset.y, low.y, 0.0f)};
}

// Used as a multiplier on finger moves, so an axis that doesn't scroll contributes nothing.
Vec2 ScrollView::axes() const {
  return {direction_ == Direction::VERTICAL ? 0.0f : 1.0f, direction_ == Direction::HORIZONTAL ? 0.0f : 1.0f};
}

void ScrollView::moveInner(const Vec2& offset) { inner_->setPosition(offset); }

// --- jumps and glides ---------------------------------------------------------

void ScrollView::jumpToPercentVertical(float percent) {
  stopAutoScroll();
  moveInner({inner_->getPositionX(), minOffset().y * clampPercent(percent) / 100});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  stopAutoScroll();
  moveInner({minOffset().x * clampPercent(percent) / 100, inner_->getPositionY()});
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  glideTo({inner_->getPositionX(), minOffset().y * clampPercent(percent) / 100}, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  glideTo({minOffset().x * clampPercent(percent) / 100, inner_->getPositionY()}, seconds, attenuated);
}

void ScrollView::glideTo(const Vec2& to, float seconds, bool attenuated) {
  stopAutoScroll();
  // Moving at once also keeps a zero autoTime_ out of the division in update().
  if (seconds <= 0) return moveInner(to);
  autoScrolling_ = true;
  autoFrom_ = inner_->getPosition();
  autoTo_ = to;
  autoTime_ = seconds;
  autoElapsed_ = 0;
  autoAttenuated_ = attenuated;
}

float ScrollView::getScrolledPercentVertical() const {
  const float low = minOffset().y;
  // With nothing to scroll the division would be by zero. Past an end the result leaves 0 to 100:
  // position 30 with low -600 gives -5.
  return low == 0 ? 0 : inner_->getPositionY() / low * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
  const float low = minOffset().x;
  return low == 0 ? 0 : inner_->getPositionX() / low * 100;
}

bool ScrollView::isScrolling() const { return dragging_ || gliding_ || autoScrolling_; }

void ScrollView::stopAutoScroll() {
  autoScrolling_ = false;
  gliding_ = false;
  velocity_ = {};
}

// --- dragging -------------------------------------------------------------------

void ScrollView::beginDrag(Touch* touch) {
  stopAutoScroll();
  touch_ = touch;
  dragging_ = false;
  samples_.clear();
}

void ScrollView::dragTo(Touch* touch, Widget* pressed) {
  if (touch != touch_) return;
  const Vec2 along = axes();
  if (!dragging_) {
    const Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // Measured from where the touch started and along the scrolling axes, so a sideways move over
    // a vertical list doesn't start a scroll.
    if (std::hypot(moved.x * along.x, moved.y * along.y) < kDragStart) return;
    dragging_ = true;
    // The child gives up its press once the finger is scrolling.
    if (pressed) pressed->cancelPress();
  }
  const Vec2 delta(touch->getDelta().x * along.x, touch->getDelta().y * along.y);
  const Vec2 low = minOffset();
  Vec2 pos = inner_->getPosition();
  // With bounce, a move ending outside the range counts half, on the way back too: from 20, a move
  // of -10 gives 15, but from 5 it gives -5, which is inside and so followed in full.
  auto follow = [&](float p, float d, float lo) {
    const float next = p + d;
    if (next >= lo && next <= 0) return next;
    return bounce_ ? p + d * kOverDragFactor : std::clamp(next, lo, 0.0f);
  };
  pos = {follow(pos.x, delta.x, low.x), follow(pos.y, delta.y, low.y)};
  moveInner(pos);
  // Stamped with time_, which advances in update(), so moves between two frames share one time.
  // The finger's own delta is kept, not the halved one.
  samples_.push_back({time_, delta});
}

void ScrollView::release() {
  touch_ = nullptr;
  if (!dragging_) return;
  dragging_ = false;
  // Set even when no speed follows, since update() needs it to spring back a container let go past
  // an end.
  gliding_ = true;
  velocity_ = {};
  // A finger held still for more than 0.1 seconds before lifting leaves no speed.
  if (!inertia_ || samples_.empty() || time_ - samples_.back().time > kVelocityWindow) return;
  Vec2 sum;
  double first = samples_.back().time;
  for (const Sample& s : samples_) {
    if (time_ - s.time > kVelocityWindow) continue;
    sum += s.delta;
    first = std::min(first, s.time);
  }
  // Moves that arrived in one frame span at least that frame.
  const double span = std::max(time_ - first, 1.0 / 60);
  // Moves adding up to 30 points over 0.05 seconds give 600 points a second.
  velocity_ = sum / static_cast<float>(span);
}

bool ScrollView::onTouchBegan(Touch* touch) {
  if (!Layout::onTouchBegan(touch)) return false;
  beginDrag(touch);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
  Layout::onTouchMoved(touch);
  dragTo(touch, nullptr);
}

void ScrollView::onTouchEnded(Touch* touch) {
  Layout::onTouchEnded(touch);
  if (touch == touch_) release();
}

void ScrollView::onTouchCancelled(Touch* touch) {
  Layout::onTouchCancelled(touch);
  if (touch == touch_) release();
}

void ScrollView::interceptTouch(TouchEventType type, Widget* sender, Touch* touch) {
  switch (type) {
    case TouchEventType::BEGAN:
      // A second finger on a child doesn't take over a drag already being followed.
      if (!touch_) beginDrag(touch);
      break;
    case TouchEventType::MOVED: dragTo(touch, sender); break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
      if (touch == touch_) release();
      break;
  }
}

// --- per frame -------------------------------------------------------------------

void ScrollView::update(float dt) {
  // Counted before the early returns, because drag samples and release() rely on this clock while
  // a finger is down.
  time_ += dt;
  if (autoScrolling_) {
    autoElapsed_ += dt;
    const float t = std::min(1.0f, autoElapsed_ / autoTime_);
    // Cubic ease-out: halfway through the time, 1 - 0.5³ = 0.875 of the way is done.
    const float e = autoAttenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    moveInner(autoFrom_ + (autoTo_ - autoFrom_) * e);
    if (t >= 1) autoScrolling_ = false;
    return;
  }
  if (touch_ || !gliding_) return;

  const Vec2 low = minOffset();
  bool resting = true;
  // One axis: glide, slow down, and spring back from past an end.
  auto settle = [&](float pos, float& v, float lo) {
    const float end = std::clamp(pos, lo, 0.0f);
    if (pos != end) {
      if (!bounce_) {
        v = 0;
        return end;
      }
      v *= std::exp(-kOverscrollDecay * dt);
      pos += v * dt;
      // Exponential steps keep the pace much the same at different frame rates. At 60 frames a
      // second each step closes about 18% of the gap, so 40 points past an end with no speed
      // becomes about 33.
      pos += (std::clamp(pos, lo, 0.0f) - pos) * (1 - std::exp(-kSpring * dt));
      const float target = std::clamp(pos, lo, 0.0f);
      // Both must be small; a container crossing the end at speed would otherwise stop dead there.
      if (std::abs(target - pos) < kRestDistance && std::abs(v) < kRestSpeed) {
        v = 0;
        return target;
      }
      resting = false;
      return pos;
    }
    pos += v * dt;
    v *= std::exp(-kGlideDecay * dt);
    // With bounce on, the container may cross the end here, and the next frame takes the spring
    // branch above.
    if (!bounce_ && (pos < lo || pos > 0)) {
      v = 0;
      return std::clamp(pos, lo, 0.0f);
    }
    if (std::abs(v) < kRestSpeed && pos >= lo && pos <= 0)
      v = 0;
    else
      resting = false;
    return pos;
  };
  const Vec2 pos = inner_->getPosition();
  moveInner({settle(pos.x, velocity_.x, low.x), settle(pos.y, velocity_.y, low.y)});
  // Either axis still moving clears resting, so the glide ends when both have settled.
  if (resting) gliding_ = false;
}

// --- children ----------------------------------------------------------------------

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  inner_->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
  // The container itself can't be removed this way, as the other methods depend on inner_.
  if (child == inner_) return;
  inner_->removeChild(child, cleanup);
}
void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }

}  // namespace eng::ui
