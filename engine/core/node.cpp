/*
 * Builds the scene tree and carries position, colour, life cycle and drawing through it. A parent
 * holds a reference to each child, while the child points back without one, so insertChild and
 * detachChild change the list, the back pointer and the count together. Entering and leaving
 * travel down the tree and switch the actions, timers and listeners, which live in the director's
 * managers and are keyed by node. Transforms are computed on demand from the parent chain, whereas
 * displayed opacity and colour are stored and pushed down on each change. Drawing and input order
 * both rest on the same lazily sorted child list.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/quad_box.h"
#include "engine/services/log.h"

namespace eng {
namespace {

// One counter shared by all nodes. A larger value means a later arrival, and it is compared only
// between siblings of equal z-order.
unsigned long nextArrival = 0;

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

// Scales a by b as a fraction of 255, rounding down: 128 and 128 give 16384 / 255 = 64. A factor
// of 255 leaves a unchanged, which is why 255 and white stand for a parent that does not cascade.
// The product is computed as int, so 255 * 255 does not wrap.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

}  // namespace

Node* Node::create() { return createWithInit<Node>(); }

Node::~Node() {
  // A child that someone else retains outlives this node, so its parent pointer is cleared before
  // the release.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  // The managers know this node by its address, so its entries must go before the memory does.
  actions().forgetTarget(this);
  if (hasTimers_) scheduler().unscheduleAllForTarget(this);
  if (hasListeners_) dispatcher().removeEventListenersForTarget(this);
}

// --- geometry ----------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }

Vec2 Node::getAnchorPointInPoints() const {
  return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

// The translation is chosen so that the anchor lands on the position. With size 100 x 50, anchor
// (0.5, 0.5), scale 2 and position (200, 100), the anchor is (50, 25) in points, so tx = 200 - 100
// = 100 and ty = 100 - 50 = 50; the anchor then maps back to (200, 100).
AffineTransform Node::getNodeToParentTransform() const {
  AffineTransform t;
  t.a = scaleX_;
  t.d = scaleY_;
  if (rotationX_ != 0 || rotationY_ != 0) {
    // Clockwise degrees: the x axis turns by the Y skew, the y axis by the X skew.
    const float rx = rotationX_ * std::numbers::pi_v<float> / 180;
    const float ry = rotationY_ * std::numbers::pi_v<float> / 180;
    // With both angles at 90 and scale 1 this gives a = 0, b = -1, c = 1, d = 0: the x axis points
    // down and the y axis right, a clockwise turn with y up.
    t.a = std::cos(ry) * scaleX_;
    t.b = -std::sin(ry) * scaleX_;
    t.c = std::sin(rx) * scaleY_;
    t.d = std::cos(rx) * scaleY_;
  }
  const Vec2 anchor = getAnchorPointInPoints();
  // Adding the anchor puts the bottom-left corner of an unscaled, unturned node at the position,
  // while scaling and turning still go around the anchor.
  const Vec2 position = ignoreAnchor_ ? position_ + anchor : position_;
  t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor multiplies from the left because the right-hand transform applies first: node,
  // then parent, then grandparent. Nothing is cached, so the cost grows with the depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

// For a turned node this is the upright box around the turned rectangle, so it is larger than the
// content. Children do not count.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_));
}

// --- opacity and colour --------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
  realOpacity_ = opacity;
  updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// The walk stops at a node that does not cascade, as its children do not depend on its value. Own
// opacity 128 under a parent shown at 128 displays as 64.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  displayedOpacity_ = multiply(realOpacity_, parentOpacity);
  if (cascadeOpacity_)
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (cascadeOpacity_ == enabled) return;
  cascadeOpacity_ = enabled;
  // Switching off sends 255, which returns the children to their own opacity; without this push
  // they would keep the old product until their next change.
  for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
  realColor_ = color;
  updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // Each channel is scaled on its own: (200, 100, 50) under (128, 255, 0) displays as (100, 100,
  // 0).
  displayedColor_ = {multiply(realColor_.r, parentColor.r), multiply(realColor_.g, parentColor.g),
                     multiply(realColor_.b, parentColor.b)};
  if (cascadeColor_)
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (cascadeColor_ == enabled) return;
  cascadeColor_ = enabled;
  for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// --- hierarchy -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // The tag is set before insertion so that the child's onEnter, which may run inside insertChild,
  // already sees it.
  if (child) child->tag_ = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child) child->name_ = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
  if (!child || child == this || child->parent_) {
    log(LogLevel::Error, "node", "addChild: child is null, this node, or has a parent already");
    return;
  }
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = z;
  child->orderOfArrival_ = ++nextArrival;
  // Appending keeps a sorted list sorted unless the last child has a higher z: after 0 and 5,
  // adding 3 clears the flag. An equal z needs no sort, since the new child has the latest arrival
  // number.
  if (!children_.empty() && children_.back()->localZOrder_ > z) childrenSorted_ = false;
  children_.push_back(child);
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
  // This comes last, so onEnter finds the child linked, ordered and with its displayed colours up
  // to date. Under a parent that is not running, the child enters later with the parent.
  if (running_) child->onEnter();
}

void Node::sortAllChildren() const {
  if (childrenSorted_) return;
  // Arrival numbers differ between siblings, so ties are settled and the result is the same
  // although std::sort is not stable.
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                              : a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenSorted_ = true;
}

// The reference is to the live list: adding, removing or sorting children while iterating over it
// invalidates the loop.
const std::vector<Node*>& Node::getChildren() const {
  sortAllChildren();
  return children_;
}

// Searches direct children only; among duplicates the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : getChildren())
    if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : getChildren())
    if (child->name_ == name) return child;
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  localZOrder_ = z;
  if (parent_) {
    // A changed z counts as a new arrival, so the node goes after the siblings already at that z.
    // Setting the same z returns early and keeps its place.
    orderOfArrival_ = ++nextArrival;
    parent_->childrenSorted_ = false;
  }
}

// The callback works from a snapshot: children it adds are not visited, and ones it removes still
// are. Callers that need a current child therefore check parent_ again.
template <class F>
void Node::forEachChildHeld(F f) const {
  // Entering and leaving visit every node of a tree: a short list is copied without allocating.
  constexpr std::size_t kInline = 16;
  const std::size_t n = children_.size();
  if (n == 0) return;
  Node* inlineCopy[kInline];
  std::vector<Node*> heapCopy;
  Node** copy = inlineCopy;
  if (n > kInline) {
    heapCopy = children_;
    copy = heapCopy.data();
  } else {
    std::copy(children_.begin(), children_.end(), inlineCopy);
  }
  // All children are retained before the first call, because a callback for one child may remove a
  // later one.
  for (std::size_t i = 0; i < n; ++i) copy[i]->retain();
  for (std::size_t i = 0; i < n; ++i) f(copy[i]);
  for (std::size_t i = 0; i < n; ++i) copy[i]->release();
}

// The child leaves and is cleaned up while still attached, so its onExit can still reach the
// parent. The hold keeps it alive if those callbacks drop the other references.
void Node::detachChild(Node* child, bool cleanup) {
  RefPtr<Node> hold(child);
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // Looked up only now, because onExit and cleanup may have changed the list and made an earlier
  // iterator invalid.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;  // removed by its own onExit
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  // Null and nodes of another parent are ignored, so the removals by tag and name can pass on a
  // failed lookup.
  if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  forEachChildHeld([&](Node* child) {
    if (child->parent_ == this) detachChild(child, cleanup);
  });
}

// --- life cycle ------------------------------------------------------------------

EventDispatcher* Node::getEventDispatcher() const { return &dispatcher(); }

void Node::onEnter() {
  // Set before the children are visited, so that a child added from a callback enters at once
  // through insertChild. The running_ check in the loop keeps a child from entering twice.
  running_ = true;
  resume();
  forEachChildHeld([this](Node* child) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  });
}

void Node::onExit() {
  running_ = false;
  pause();
  forEachChildHeld([this](Node* child) {
    if (child->parent_ == this && child->running_) child->onExit();
  });
}

// Leaves the tree itself intact: the descendants stay attached and running_ is not touched.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  if (hasListeners_) dispatcher().removeEventListenersForTarget(this);
  forEachChildHeld([](Node* child) { child->cleanup(); });
}

void Node::pause() {
  if (hasTimers_) scheduler().pauseTarget(this);
  actions().pauseTarget(this);
  if (hasListeners_) dispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
  if (hasTimers_) scheduler().resumeTarget(this);
  actions().resumeTarget(this);
  if (hasListeners_) dispatcher().resumeEventListenersForTarget(this);
}

// --- actions -----------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  // Added paused while the node is outside the running scene; the resume in onEnter starts it.
  actions().addAction(action, this, !running_);
  return action;
}

void Node::stopAction(Action* action) {
  if (action && action->getTarget() == this) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
  return actions().getNumberOfRunningActionsInTarget(this);
}

// --- timers --------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
  // Must be set whenever a timer is added: pause, resume, cleanup and the destructor skip the
  // scheduler without it, and a timer left behind would call into a destroyed node.
  hasTimers_ = true;
  scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, const TimerKey& key) {
  schedule(std::move(callback), 0, kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const TimerKey& key) {
  schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const TimerKey& key) {
  hasTimers_ = true;
  scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const TimerKey& key) {
  schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const TimerKey& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const TimerKey& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() {
  if (hasTimers_) scheduler().unscheduleAllForTarget(this);
}

// --- drawing -------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
  // The bounds are in node coordinates, so they are mapped to the world first. Testing before the
  // sort spares a hidden subtree that work too.
  if (drawBounds_ && !renderer.canShow(toWorld.apply(*drawBounds_))) return;
  sortAllChildren();
  std::size_t i = 0;
  // The index carries on into the second loop: with children at z -1, 0 and 2, the order is -1,
  // this node, 0, 2.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld);
  draw(renderer, toWorld);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

Rect Node::getSubtreeBox() const {
  QuadBox box;
  if (contentSize_.width > 0 && contentSize_.height > 0) box = QuadBox::of(Rect(Vec2::ZERO, contentSize_));
  for (const Node* child : children_) {
    const Rect inChild = child->getSubtreeBox();
    // A child without any extent is skipped, as its empty box would otherwise stretch the result
    // to the child's position.
    if (inChild.size.width > 0 || inChild.size.height > 0) box.add(QuadBox::of(child->getNodeToParentTransform().apply(inChild)));
  }
  if (box.isEmpty()) return Rect();
  return Rect(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY);
}

// Follows the same order as visit and must change with it, or input priority would no longer match
// what is on top. Visibility and draw bounds are not checked here, so hidden nodes are listed too.
void Node::collectInDrawOrder(std::vector<const Node*>& out) const {
  sortAllChildren();
  std::size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->collectInDrawOrder(out);
  out.push_back(this);
  for (; i < children_.size(); ++i) children_[i]->collectInDrawOrder(out);
}

}  // namespace eng
