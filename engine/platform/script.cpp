#include "engine/platform/script.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/event_dispatcher.h"

namespace eng::platform {
namespace {

constexpr int kFinger = 0;
constexpr double kDragSeconds = 0.2;

bool parsePoint(const std::string& word, Vec2& point) {
  float x = 0, y = 0;
  char tail = 0;
  if (std::sscanf(word.c_str(), "%f,%f%c", &x, &y, &tail) != 2) return false;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  point = Vec2(x, y);
  return true;
}

std::optional<ScriptStep> parseLine(const std::string& line, std::string& why) {
  std::istringstream in(line);
  std::string verb, a, b, extra;
  in >> verb >> a >> b >> extra;
  ScriptStep step;
  if (verb == "tap" && !a.empty() && b.empty()) {
    step.kind = ScriptStep::Kind::Tap;
    if (parsePoint(a, step.from)) return step;
    why = "tap needs a point x,y";
  } else if (verb == "drag" && !b.empty() && extra.empty()) {
    step.kind = ScriptStep::Kind::Drag;
    if (parsePoint(a, step.from) && parsePoint(b, step.to)) return step;
    why = "drag needs two points x1,y1 x2,y2";
  } else if (verb == "wait" && !a.empty() && b.empty()) {
    char* end = nullptr;
    step.seconds = std::strtof(a.c_str(), &end);
    if (*end == '\0' && std::isfinite(step.seconds) && step.seconds >= 0 && step.seconds <= 3600)
      return step;
    why = "wait needs seconds from 0 to 3600";
  } else {
    why = "expected \"tap x,y\", \"drag x1,y1 x2,y2\" or \"wait seconds\"";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptStep>> parseScript(std::string_view text, std::string_view name,
                                                   std::string& error) {
  std::vector<ScriptStep> steps;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\n;", start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    ++lineNumber;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line[first] != '#') {
      std::string why;
      auto step = parseLine(line, why);
      if (!step) {
        error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
      }
      steps.push_back(*step);
    }
    start = end + 1;
  }
  return steps;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, double frameInterval)
    : steps_(std::move(steps)), interval_(frameInterval) {}

long ScriptPlayer::framesOf(const ScriptStep& step) const {
  switch (step.kind) {
    case ScriptStep::Kind::Tap: return 2;  // down, then up
    case ScriptStep::Kind::Drag: return std::lround(kDragSeconds / interval_) + 1;
    case ScriptStep::Kind::Wait: return std::lround(step.seconds / interval_);
  }
  return 0;
}

long ScriptPlayer::frameCount() const {
  long total = 0;
  for (const ScriptStep& step : steps_) total += framesOf(step);
  return total;
}

void ScriptPlayer::beforeFrame(EventDispatcher& input) {
  // A wait of zero frames is over before it starts.
  while (!done() && frame_ >= framesOf(steps_[step_])) {
    ++step_;
    frame_ = 0;
  }
  if (done()) return;
  const ScriptStep& step = steps_[step_];
  const long last = framesOf(step) - 1;
  switch (step.kind) {
    case ScriptStep::Kind::Tap:
      frame_ == 0 ? input.injectTouchBegan(kFinger, step.from) : input.injectTouchEnded(kFinger, step.from);
      break;
    case ScriptStep::Kind::Drag:
      if (frame_ == 0) {
        input.injectTouchBegan(kFinger, step.from);
      } else {
        const float t = static_cast<float>(frame_) / static_cast<float>(last);
        const Vec2 at(step.from.x + (step.to.x - step.from.x) * t, step.from.y + (step.to.y - step.from.y) * t);
        input.injectTouchMoved(kFinger, at);
        if (frame_ == last) input.injectTouchEnded(kFinger, step.to);
      }
      break;
    case ScriptStep::Kind::Wait:
      break;
  }
  if (++frame_ >= framesOf(step)) {
    ++step_;
    frame_ = 0;
  }
}

}  // namespace eng::platform
