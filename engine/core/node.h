#pragma once
// The scene-graph node. A node retains its children; the running scene is
// retained by the director. A node's actions, timers and touch listeners run
// only while it is in the running scene (between onEnter and onExit) and
// are dropped by cleanup(), which removal runs by default.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scheduler.h"

namespace eng {

class Action;
class EventDispatcher;
class Renderer;
class Touch;

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // Subclasses follow the same pattern: construct, init(), autorelease
  // (createWithInit<T>(args...) does it).
  static Node* create();
  Node() = default;
  virtual bool init() { return true; }
  ~Node() override;

  // --- geometry -----------------------------------------------------------
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  // Anchor in fractions of the content size: the point that sits at the
  // position and around which the node scales and turns.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const;
  // Scenes and layers place their bottom-left corner at the position.
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
  void setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
  }
  virtual void setScaleX(float scaleX) { scaleX_ = scaleX; }
  virtual void setScaleY(float scaleY) { scaleY_ = scaleY; }
  float getScale() const { return scaleX_; }  // the x scale when the two differ
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, clockwise. Rotation sets both skews; a skew Y of 180 mirrors
  // the node left to right.
  virtual void setRotation(float degrees) { rotationX_ = rotationY_ = degrees; }
  float getRotation() const { return rotationX_; }
  virtual void setRotationSkewX(float degrees) { rotationX_ = degrees; }
  virtual void setRotationSkewY(float degrees) { rotationY_ = degrees; }
  float getRotationSkewX() const { return rotationX_; }
  float getRotationSkewY() const { return rotationY_; }

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  // --- opacity and colour ---------------------------------------------------
  // Displayed values are the node's own multiplied by its parent's displayed
  // values when the parent cascades.
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return realOpacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return realColor_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // --- hierarchy --------------------------------------------------------------
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  // Children in drawing order: by local z-order, equal z-orders in order of
  // arrival (adding, or the last change of z-order). Virtual, with the
  // lookups, so a container that keeps its children in an inner node (a
  // scroll view) shows them even through a plain Node pointer.
  virtual const std::vector<Node*>& getChildren() const;
  std::size_t getChildrenCount() const { return getChildren().size(); }
  virtual Node* getChildByTag(int tag) const;
  virtual Node* getChildByName(const std::string& name) const;
  template <class T>
  T getChildByName(const std::string& name) const {
    return dynamic_cast<T>(getChildByName(name));
  }
  Node* getParent() const { return parent_; }

  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);

  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // --- life cycle -------------------------------------------------------------
  // The director's dispatcher, for listeners bound to this node.
  EventDispatcher* getEventDispatcher() const;
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  // Stops the actions, timers and touch listeners of this node and its
  // descendants.
  virtual void cleanup();

  // --- transforms ------------------------------------------------------------
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;

  // --- actions --------------------------------------------------------------
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  // Actions started and not done yet.
  std::size_t getNumberOfRunningActions() const;

  // --- timers ---------------------------------------------------------------
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt) {}

  void schedule(std::function<void(float)> callback, const TimerKey& key);  // every frame
  void schedule(std::function<void(float)> callback, float interval, const TimerKey& key);
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const TimerKey& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const TimerKey& key);
  void unschedule(const TimerKey& key);
  bool isScheduled(const TimerKey& key) const;

  // Member-function timers: schedule(&MyLayer::tick, 1.0f), unschedule(&MyLayer::tick).
  template <class T>
  void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0) {
    schedule(bindMember(fn), interval, repeat, delay, TimerKey::forMember(fn));
  }
  template <class T>
  void scheduleOnce(void (T::*fn)(float), float delay) {
    scheduleOnce(bindMember(fn), delay, TimerKey::forMember(fn));
  }
  template <class T>
  void unschedule(void (T::*fn)(float)) {
    unschedule(TimerKey::forMember(fn));
  }
  template <class T>
  bool isScheduled(void (T::*fn)(float)) const {
    return isScheduled(TimerKey::forMember(fn));
  }
  void unscheduleAllCallbacks();

  // Pauses or resumes this node's actions, timers and listeners (not its
  // children's); onExit and onEnter do this for the whole subtree.
  void pause();
  void resume();

  // --- drawing ----------------------------------------------------------------
  // Visits the subtree in drawing order: children below z 0, the node, the
  // other children. Invisible nodes are skipped with their subtree.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  // What the node itself shows; a plain node shows nothing.
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
  // Every node of the subtree in drawing order, for input priority.
  void collectInDrawOrder(std::vector<const Node*>& out) const;
  // Declares that the subtree draws nothing outside box (node coordinates):
  // in a frame where the box cannot show, the visit skips the whole subtree.
  // For subtrees of many nodes that are mostly off screen, such as a map's
  // markers.
  void setDrawBounds(const Rect& box) { drawBounds_ = box; }
  // The box of its content and of every descendant's, shown or not, in the
  // node's coordinates; empty when none has a size.
  Rect getSubtreeBox() const;

 protected:
  // Hooks for subclasses that keep derived state (vertex colours).
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);
  void sortAllChildren() const;
  // For nodes that know how many children they are built with: one allocation instead of several.
  void reserveChildren(std::size_t count) { children_.reserve(count); }

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotationX_ = 0, rotationY_ = 0;
  bool visible_ = true;
  bool ignoreAnchor_ = false;
  uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
  Color3B realColor_, displayedColor_;
  bool cascadeOpacity_ = false, cascadeColor_ = false;

 private:
  friend class ActionManager;
  friend class EventDispatcher;

  template <class T>
  std::function<void(float)> bindMember(void (T::*fn)(float)) {
    static_assert(std::is_base_of_v<Node, T>);
    T* self = static_cast<T*>(this);
    return [self, fn](float dt) { (self->*fn)(dt); };
  }
  void insertChild(Node* child, int z);
  // Calls f on each current child, each held while f runs: f may add or remove children.
  template <class F>
  void forEachChildHeld(F f) const;
  void detachChild(Node* child, bool cleanup);

  std::optional<Rect> drawBounds_;
  mutable std::vector<Node*> children_;
  mutable bool childrenSorted_ = true;
  Node* parent_ = nullptr;
  int localZOrder_ = 0;
  unsigned long orderOfArrival_ = 0;
  int tag_ = INVALID_TAG;
  std::string name_;
  bool running_ = false;
  long actionSlot_ = -1;  // this node's place in the action manager, -1 while it has none
  // Set once the node schedules or gets a scene-graph listener, never cleared: entering,
  // leaving and teardown skip the scheduler and the dispatcher for the many nodes that never do.
  bool hasTimers_ = false;
  bool hasListeners_ = false;
};

}  // namespace eng
