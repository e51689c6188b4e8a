#pragma once
// A short scripted sequence of input, one step a line (or separated by ";"),
// in design points:
//
//   tap 240,426          press and release on the next frame
//   drag 100,300 300,300  press, move there over 0.2 s, release
//   wait 0.5             let the game run for half a second
//
// Blank lines and lines starting with "#" are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class EventDispatcher;
}

namespace eng::platform {

struct ScriptStep {
  enum class Kind { Tap, Drag, Wait };
  Kind kind = Kind::Wait;
  Vec2 from, to;
  float seconds = 0;
  bool operator==(const ScriptStep&) const = default;
};

// Null with one line in error naming `name` and the line at fault.
std::optional<std::vector<ScriptStep>> parseScript(std::string_view text, std::string_view name,
                                                   std::string& error);

// Plays the steps frame by frame: call beforeFrame once before each frame.
class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptStep> steps, double frameInterval);
  // Injects this frame's input; does nothing once done.
  void beforeFrame(EventDispatcher& input);
  bool done() const { return step_ >= steps_.size(); }
  // Frames the whole script lasts.
  long frameCount() const;

 private:
  long framesOf(const ScriptStep& step) const;

  std::vector<ScriptStep> steps_;
  double interval_;
  size_t step_ = 0;
  long frame_ = 0;  // within the current step
};

}  // namespace eng::platform
