#pragma once
// A layout file's timeline as an action on the layout's root node. Frames run
// at 60 a second, scaled by the time speed: at speed 1 frame n of a play from
// frame 0 is reached after n/60 s, at speed 0.6 after n/36 s. Tracks change
// the nodes they name (looked up from the root by name path when the action
// starts) to their value at the current whole frame.
//
// A timeline never finishes on its own: at the end frame of a play it calls
// the last-frame callback and then either starts over from the first frame
// (looping) or stops on the end frame, no longer playing, and waits for the
// next gotoFrameAndPlay. Created timelines stand still until told to play.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/formats/layout_doc.h"

namespace eng::ui {

inline constexpr float kTimelineFps = 60;

class Timeline : public Action {
 public:
  static Timeline* create(std::shared_ptr<const TimelineDesc> desc);
  Timeline* clone() const override;

  // Plays from `start` to the end of the timeline, or to `end`.
  void gotoFrameAndPlay(int start, bool loop);
  void gotoFrameAndPlay(int start, int end, bool loop);
  // Shows `frame` and stops there.
  void gotoFrameAndPause(int frame);
  // Plays the range of a named animation; false when there is none.
  bool play(const std::string& animationName, bool loop);
  void pause() { playing_ = false; }
  void resume() { playing_ = true; }
  bool isPlaying() const { return playing_; }

  void setTimeSpeed(float speed) { speed_ = speed; }
  float getTimeSpeed() const { return speed_; }

  int getCurrentFrame() const { return current_; }
  int getStartFrame() const { return start_; }
  // The last frame of the current play (the timeline's duration by default).
  int getEndFrame() const { return end_; }
  int getDuration() const { return desc_->duration; }
  bool isLoop() const { return loop_; }

  // Called each time a play reaches its end frame.
  void setLastFrameCallFunc(std::function<void()> callback) { lastFrame_ = std::move(callback); }
  void clearLastFrameCallFunc() { lastFrame_ = nullptr; }

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 private:
  Timeline() = default;
  void show(int frame);
  void apply();

  std::shared_ptr<const TimelineDesc> desc_;
  std::vector<RefPtr<Node>> trackNodes_;  // per track; null where the path names nothing
  double position_ = 0;                   // in frames, from the first
  int start_ = 0, end_ = 0, current_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool shown_ = false;  // a frame was asked for: apply it when the target arrives
  float speed_ = 1;
  std::function<void()> lastFrame_;
};

}  // namespace eng::ui
