#pragma once
// The director owns the frame loop: the running scene, the scheduler, the
// action manager, the event dispatcher and the screen geometry.
//
// One frame (stepFrame): a pending scene switch takes effect (the old scene
// gets onExit and cleanup and is released, which destroys everything in it
// that nobody else holds; the new one gets onEnter); unless paused, actions
// step, then per-frame updates, then timers; the renderer, if any, draws the
// scene; the autorelease pool is drained.
//
// The renderer gets the scene's quads through a step of the director's own,
// which drops those that cannot change a pixel (culling_renderer.h).
#include "engine/core/action_manager.h"
#include "engine/core/culling_renderer.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/math.h"
#include "engine/core/scheduler.h"

namespace eng {

class Scene;

enum class ResolutionPolicy {
  ExactFit,  // stretch the design size over the frame, both axes on their own
  ShowAll,   // keep the aspect, fit inside the frame (borders)
  NoBorder,  // keep the aspect, fill the frame (crop); the visible size shrinks
};

class Director {
 public:
  static Director* getInstance();

  // Both take effect at the start of the next frame; the later call wins.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_; }

  // The window's size in pixels.
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  // The design size.
  const Size& getWinSize() const { return designSize_; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Pixels per design point on each axis.
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The pixel rectangle of the window the design area covers (y down).
  Rect getViewport() const;
  // A window point (pixels, y down) in design coordinates.
  Vec2 convertWindowToDesign(const Vec2& windowPoint) const;

  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }

  // Paused: actions, updates and timers stand still; scenes still switch
  // and draw.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  void stepFrame(float dt);
  unsigned long getTotalFrames() const { return frames_; }

  void setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    culling_.setNext(renderer);
  }
  Renderer* getRenderer() const { return renderer_; }

  Scheduler* getScheduler() { return &scheduler_; }
  ActionManager* getActionManager() { return &actionManager_; }
  EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }

  // Ends the scenes, stops everything, drains the pool and restores the
  // defaults: each test starts from a clean engine.
  void reset();

 private:
  Director();
  void switchScene();
  void updateScale();

  Scene* running_ = nullptr;  // retained
  Scene* next_ = nullptr;     // retained
  Size frameSize_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
  float scaleX_ = 1, scaleY_ = 1;
  double animationInterval_ = 1.0 / 60;
  bool paused_ = false;
  unsigned long frames_ = 0;
  Renderer* renderer_ = nullptr;
  CullingRenderer culling_;
  Scheduler scheduler_;
  ActionManager actionManager_;
  EventDispatcher eventDispatcher_;
};

}  // namespace eng
