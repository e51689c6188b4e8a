/*
 * Turns script text into steps and plays them into the event dispatcher as touches and key
 * presses. Parsing cuts the text into pieces, checks each by its verb and word count, and gives up
 * at the first bad one. The player keeps a cursor, step_ and frame_, which beforeFrame advances by
 * at most one played frame per call. Durations become frame counts through the fixed frame
 * interval, so playback follows calls and not the clock. A failure is held in error_, which ends
 * playback for good.
 */
#include "engine/platform/script.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/node_path.h"
#include "engine/core/scene.h"
#include "engine/ui/touchable.h"

namespace eng::platform {
namespace {

constexpr int kFinger = 0;
constexpr double kDragSeconds = 0.2;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool parsePoint(const std::string& word, Vec2& point) {
  float x = 0, y = 0;
  char tail = 0;
  // The %c catches anything after the second number: "240,426" converts two fields and passes,
  // "240,426x" converts three and is refused.
  if (std::sscanf(word.c_str(), "%f,%f%c", &x, &y, &tail) != 2) return false;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  point = Vec2(x, y);
  return true;
}

bool parseSeconds(const std::string& word, float& seconds) {
  char* end = nullptr;
  seconds = std::strtof(word.c_str(), &end);
  // An empty word also leaves end at a terminator, so it needs its own test. "0.5s" stops at the
  // "s" and is refused. seconds is overwritten even when the answer is false.
  return !word.empty() && *end == '\0' && std::isfinite(seconds) && seconds >= 0 && seconds <= 3600;
}

bool isPoint(const std::string& word) { return word.find(',') != std::string::npos; }

std::optional<ScriptStep> parseLine(const std::string& line, std::string& why) {
  std::istringstream in(line);
  std::string verb, a, b, extra;
  in >> verb >> a >> b >> extra;
  ScriptStep step;
  // Words that are not there stay empty, so testing a, b and extra counts the arguments. One too
  // many falls through to the general message at the end.
  if (verb == "tap" && !a.empty() && b.empty()) {
    if (!isPoint(a)) {
      step.kind = ScriptStep::Kind::TapPath;
      step.path = a;
      return step;
    }
    step.kind = ScriptStep::Kind::Tap;
    if (parsePoint(a, step.from)) return step;
    why = "tap needs a point x,y or a widget path";
  } else if (verb == "drag" && !b.empty() && extra.empty()) {
    step.kind = ScriptStep::Kind::Drag;
    if (parsePoint(a, step.from) && parsePoint(b, step.to)) return step;
    why = "drag needs two points x1,y1 x2,y2";
  } else if (verb == "wait" && !a.empty() && b.empty()) {
    // The kind is not set here because a new step is already a Wait.
    if (parseSeconds(a, step.seconds)) return step;
    why = "wait needs seconds from 0 to 3600";
  } else if (verb == "wait-for" && !a.empty() && extra.empty()) {
    step.kind = ScriptStep::Kind::WaitFor;
    step.path = a;
    step.seconds = kDefaultWaitForSeconds;
    // Without a time the default set above stands; a given time overwrites it.
    if (b.empty() || parseSeconds(b, step.seconds)) return step;
    why = "wait-for needs a widget path and at most 3600 seconds";
  } else if (verb == "back" && a.empty()) {
    step.kind = ScriptStep::Kind::Back;
    return step;
  } else {
    why = "expected \"tap x,y\", \"tap PATH\", \"drag x1,y1 x2,y2\", \"wait seconds\", \"wait-for PATH [seconds]\" "
          "or \"back\"";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptStep>> parseScript(std::string_view text, std::string_view name,
                                                   std::string& error) {
  std::vector<ScriptStep> steps;
  int lineNumber = 0;
  size_t start = 0;
  // A start equal to the size is still a valid, empty piece. The last piece sets end to the size,
  // so start then passes it and the loop ends.
  while (start <= text.size()) {
    // A comment runs to the end of its line, ";" and all.
    const size_t first = text.find_first_not_of(" \t\r", start);
    // The newline is not among the skipped characters, so a blank line stops at its own end and
    // does not take a "#" on the line below for its own.
    const bool comment = first != std::string_view::npos && text[first] == '#';
    size_t end = text.find_first_of(comment ? "\n" : "\n;", start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    ++lineNumber;
    if (!comment && line.find_first_not_of(" \t\r") != std::string::npos) {
      std::string why;
      auto step = parseLine(line, why);
      if (!step) {
        error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
      }
      step->line = lineNumber;
      steps.push_back(*step);
    }
    start = end + 1;
  }
  return steps;
}

std::optional<std::vector<ScriptStep>> loadScriptFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // On some platforms a folder opens as a stream and only fails when read, which would pass for an
  // empty script.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a script file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + (std::filesystem::exists(path, ec) ? ": cannot be read" : ": no such script file");
    return std::nullopt;
  }
  std::string text(std::istreambuf_iterator<char>(in), {});
  std::string_view body = text;
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  return parseScript(body, path, error);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, double frameInterval, std::string name)
    : steps_(std::move(steps)), interval_(frameInterval), name_(std::move(name)) {
  skipEmptyWaits();
}

long ScriptPlayer::framesOf(const ScriptStep& step) const {
  switch (step.kind) {
    case ScriptStep::Kind::Tap:
    case ScriptStep::Kind::TapPath: return 2;  // down, then up
    case ScriptStep::Kind::Back: return 1;     // down and up
    // One frame for the press, then the moves: at 1/60 s a frame, 0.2 s gives 12 + 1 = 13 frames,
    // numbered 0 to 12.
    case ScriptStep::Kind::Drag: return std::lround(kDragSeconds / interval_) + 1;
    case ScriptStep::Kind::Wait: return std::lround(step.seconds / interval_);
    case ScriptStep::Kind::WaitFor: return std::lround(step.seconds / interval_);  // at most
  }
  return 0;
}

// Waits of no frame are over before they start: done() must see past them.
void ScriptPlayer::skipEmptyWaits() {
  // Rounding makes short waits empty too: 0.005 s at 1/60 s is 0.3 of a frame, so 0. A wait-for is
  // not skipped, since even with no time it has to look for its widget once.
  while (step_ < steps_.size() && steps_[step_].kind == ScriptStep::Kind::Wait && framesOf(steps_[step_]) == 0)
    ++step_;
}

void ScriptPlayer::next() {
  frame_ = 0;
  ++step_;
  skipEmptyWaits();
}

void ScriptPlayer::fail(const ScriptStep& step, const std::string& what) {
  // A non-empty error_ is what makes failed() and done() true, so what follows in the script is
  // not played.
  error_ = name_ + ":" + std::to_string(step.line) + ": " + what;
}

// The press of a tap by name, at the centre of the widget; false when the
// scene does not show it where a finger can reach.
bool ScriptPlayer::press(Director& director, const ScriptStep& step, Vec2& at) {
  std::string why;
  // The widget is looked up when the step plays, not when the script is parsed, because earlier
  // steps may have changed the scene.
  const Node* widget = ui::findTouchable(director.getRunningScene(), director.getWinSize(), step.path, &why);
  if (!widget) {
    fail(step, why);
    return false;
  }
  at = worldCentre(widget);
  return true;
}

void ScriptPlayer::beforeFrame(Director& director) {
  EventDispatcher& input = *director.getEventDispatcher();
  // A wait-for that sees its widget is over at once: the next step plays in
  // this frame.
  while (!done() && steps_[step_].kind == ScriptStep::Kind::WaitFor &&
         ui::findTouchable(director.getRunningScene(), director.getWinSize(), steps_[step_].path))
    next();
  // The loop above may have passed the last step, so this test must come before steps_ is indexed.
  if (done()) return;
  const ScriptStep& step = steps_[step_];
  const long last = framesOf(step) - 1;
  switch (step.kind) {
    case ScriptStep::Kind::Tap:
      frame_ == 0 ? input.injectTouchBegan(kFinger, step.from) : input.injectTouchEnded(kFinger, step.from);
      break;
    case ScriptStep::Kind::TapPath:
      if (frame_ == 0) {
        if (!press(director, step, tapAt_)) return;
        input.injectTouchBegan(kFinger, tapAt_);
      } else {
        // The release goes to the remembered point without a second lookup, so it works even if
        // the press moved or removed the widget.
        input.injectTouchEnded(kFinger, tapAt_);
      }
      break;
    case ScriptStep::Kind::Drag:
      if (frame_ == 0) {
        input.injectTouchBegan(kFinger, step.from);
      } else {
        // t reaches 1 on the last frame, so the final move lands on step.to before the release
        // there. For 100,300 to 300,300 with last = 12, frame 6 moves to 200,300.
        const float t = static_cast<float>(frame_) / static_cast<float>(last);
        const Vec2 at(step.from.x + (step.to.x - step.from.x) * t, step.from.y + (step.to.y - step.from.y) * t);
        input.injectTouchMoved(kFinger, at);
        if (frame_ == last) input.injectTouchEnded(kFinger, step.to);
      }
      break;
    case ScriptStep::Kind::WaitFor:
      // With 3 s at 1/60 s, frames 0 to 179 wait. The call after them has looked once more in the
      // loop above before it fails here.
      if (frame_ > last) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g s", step.seconds);
        fail(step, "\"" + step.path + "\" was not shown within " + limit);
        return;
      }
      // Counts for itself and returns, because the shared ending below would go on to the next
      // step when the time runs out instead of failing.
      ++frame_;
      ++played_;
      return;  // until it shows
    case ScriptStep::Kind::Back:
      input.injectKeyPressed(KeyCode::Back);
      input.injectKeyReleased(KeyCode::Back);
      break;
    case ScriptStep::Kind::Wait:
      break;
  }
  ++played_;
  if (++frame_ >= framesOf(step)) next();
}

}  // namespace eng::platform
