#pragma once
// A scripted sequence of input, one step a line (or separated by ";"), in
// design points or by the names of the widgets:
//
//   tap 240,426              press and release on the next frame
//   tap 1/Btn_OpenGuanKa     the same on the centre of that widget (below)
//   drag 100,300 300,300     press, move there over 0.2 s, release
//   wait 0.5                 let the game run for half a second
//   wait-for Btn_Start 3     run until that widget shows (at most 3 s; 5 s
//                            when no time is given)
//   back                     the back key, pressed and released
//
// A widget path is names separated by "/", each looked up among the
// descendants of the one before, starting at the running scene; the first
// match shown where a finger can touch it (engine/ui/touchable.h) is the one. A word with a comma
// is a point, anything else a path. Blank lines and lines starting with "#"
// are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Director;
}

namespace eng::platform {

struct ScriptStep {
  enum class Kind { Tap, TapPath, Drag, Wait, WaitFor, Back };
  Kind kind = Kind::Wait;
  Vec2 from, to;
  float seconds = 0;  // of a wait, or the limit of a wait-for
  std::string path;   // of a tap by name or a wait-for
  int line = 0;       // where it was written, for the messages
  bool operator==(const ScriptStep&) const = default;
};

inline constexpr float kDefaultWaitForSeconds = 5;

// Null with one line in error naming `name` and the line at fault.
std::optional<std::vector<ScriptStep>> parseScript(std::string_view text, std::string_view name,
                                                   std::string& error);

// The steps of a script file. A file that cannot be read is reported as such;
// a leading UTF-8 byte order mark is skipped.
std::optional<std::vector<ScriptStep>> loadScriptFile(const std::string& path, std::string& error);

// Plays the steps frame by frame: call beforeFrame once before each frame.
// A step that names a widget the scene does not show stops the script with
// a message.
class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptStep> steps, double frameInterval, std::string name = "--script");
  // Injects this frame's input; does nothing once done.
  void beforeFrame(Director& director);
  // Every step played, or the script failed.
  bool done() const { return step_ >= steps_.size() || failed(); }
  bool failed() const { return !error_.empty(); }
  // One line naming the script, the step's line and what is missing.
  const std::string& error() const { return error_; }
  // The frames played so far.
  long framesPlayed() const { return played_; }

 private:
  long framesOf(const ScriptStep& step) const;
  void skipEmptyWaits();
  void next();
  void fail(const ScriptStep& step, const std::string& what);
  bool press(Director& director, const ScriptStep& step, Vec2& at);

  std::vector<ScriptStep> steps_;
  double interval_;
  std::string name_;
  size_t step_ = 0;
  long frame_ = 0;  // within the current step
  long played_ = 0;
  Vec2 tapAt_;  // where a tap by name pressed, to release it there
  std::string error_;
};

}  // namespace eng::platform
