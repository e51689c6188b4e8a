/*
 * Drives one frame at a time: a waiting scene is swapped in, actions and then scheduled work
 * advance, and the running scene is visited through the culling renderer. Scene requests only fill
 * a single pending slot, so the graph is never exchanged in the middle of a frame. The sizes and
 * the policy give the scales, from which the visible area, the viewport and the touch conversion
 * are all worked out.
 */
#include "engine/core/director.h"

#include <algorithm>
#include <utility>

#include "engine/core/ref.h"
#include "engine/core/render.h"
#include "engine/core/scene.h"

namespace eng {
namespace {
constexpr Size kDefaultSize{480, 853};
}

Director* Director::getInstance() {
  // Never destroyed: nodes still alive at exit may call in from their destructors.
  static Director* director = new Director();
  return director;
}

Director::Director() : frameSize_(kDefaultSize), designSize_(kDefaultSize) {}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  // Retained before the release below, so asking twice for the same pending scene cannot destroy
  // it.
  scene->retain();
  if (next_) next_->release();
  next_ = scene;
}

void Director::switchScene() {
  if (!next_) return;
  // Taken first: a replacement asked for by the leaving scene waits for the next frame.
  Scene* incoming = std::exchange(next_, nullptr);
  if (running_) {
    running_->onExit();
    running_->cleanup();
    running_->release();
  }
  // The reference taken in replaceScene passes to running_, so there is no second retain.
  running_ = incoming;
  running_->onEnter();
}

void Director::stepFrame(float dt) {
  switchScene();
  if (!paused_) {
    actionManager_.update(dt);
    scheduler_.update(dt);
  }
  if (renderer_ && running_) {
    culling_.setVisibleArea(QuadBox::of(Rect(getVisibleOrigin(), getVisibleSize())));
    culling_.beginFrame();
    running_->visit(culling_, AffineTransform::IDENTITY);
    culling_.endFrame();
  }
  // Drained last: objects autoreleased during the step stay alive through the visit.
  AutoreleasePool::instance().drain();
  ++frames_;
}

void Director::setFrameSize(float width, float height) {
  frameSize_ = {width, height};
  updateScale();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  designSize_ = {width, height};
  policy_ = policy;
  updateScale();
}

void Director::updateScale() {
  // Avoids dividing by zero; the previous scales stay.
  if (designSize_.width <= 0 || designSize_.height <= 0) return;
  const float sx = frameSize_.width / designSize_.width;
  const float sy = frameSize_.height / designSize_.height;
  switch (policy_) {
    case ResolutionPolicy::ExactFit: scaleX_ = sx, scaleY_ = sy; break;
    case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(sx, sy); break;
    case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(sx, sy); break;
  }
}

Size Director::getVisibleSize() const {
  if (policy_ != ResolutionPolicy::NoBorder) return designSize_;
  // For a 960 × 853 frame and a 480 × 853 design the scale is max(2, 1) = 2, so 480 × 426.5 is
  // visible, from y = 213.25.
  return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

Vec2 Director::getVisibleOrigin() const {
  const Size visible = getVisibleSize();
  return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Rect Director::getViewport() const {
  const Size size{designSize_.width * scaleX_, designSize_.height * scaleY_};
  // Centred in the frame: the origin is positive where ShowAll leaves bars and negative where
  // NoBorder overflows.
  return {Vec2((frameSize_.width - size.width) / 2, (frameSize_.height - size.height) / 2), size};
}

Vec2 Director::convertWindowToDesign(const Vec2& p) const {
  const Rect viewport = getViewport();
  // Window y runs down and design y up, so y is flipped before the viewport's offset comes off.
  return {(p.x - viewport.origin.x) / scaleX_, (frameSize_.height - p.y - viewport.origin.y) / scaleY_};
}

void Director::reset() {
  eventDispatcher_.clearTouches();
  if (next_) std::exchange(next_, nullptr)->release();
  if (running_) {
    running_->onExit();
    running_->cleanup();
    std::exchange(running_, nullptr)->release();
  }
  // Drained while the action manager and scheduler still hold their entries, and again below for
  // whatever clearing them autoreleases.
  AutoreleasePool::instance().drain();
  actionManager_.removeAllActions();
  scheduler_.unscheduleAll();
  eventDispatcher_.removeAllEventListeners();
  AutoreleasePool::instance().drain();
  frameSize_ = designSize_ = kDefaultSize;
  policy_ = ResolutionPolicy::ExactFit;
  scaleX_ = scaleY_ = 1;
  animationInterval_ = 1.0 / 60;
  paused_ = false;
  frames_ = 0;
  setRenderer(nullptr);
}

}  // namespace eng
