/*
 * Plays the keyframe tracks of a layout on a node tree. Starting the action resolves the path of
 * each track to a node, in track order, so the same index in both lists belongs together. The goto
 * methods set the range and show its first frame; step() then turns elapsed time into a fractional
 * position, takes the whole frame from it and writes the tracks' interpolated values to their
 * nodes. A frame asked for before there is a target is remembered and applied when the action
 * starts.
 */
#include "engine/ui/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/easing.h"
#include "engine/ui/pictures.h"

namespace eng::ui {

namespace {

// Frame positions are float sums of dt × 60; this much short of a whole frame
// still counts as that frame.
constexpr double kFrameSlack = 1e-3;

// Takes the first matching child for each path segment. An empty path gives the root itself, and
// an empty segment takes the first child whatever its name: "a//b" goes to a, to its first child,
// then to b. A segment without a match gives null.
Node* findPath(Node* root, const std::string& path) {
  Node* node = root;
  std::size_t from = 0;
  while (node && from < path.size()) {
    std::size_t slash = path.find('/', from);
    if (slash == std::string::npos) slash = path.size();
    const std::string name = path.substr(from, slash - from);
    Node* next = nullptr;
    for (Node* child : node->getChildren()) {
      if (name.empty() || child->getName() == name) {
        next = child;
        break;
      }
    }
    node = next;
    from = slash + 1;
  }
  return node;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to the nearest value and clamps, because progress beyond 1 would leave the byte range:
// from 200 to 250 at t = 1.2 gives 260, kept as 255.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}

void setValue(Node* node, TrackProperty property, const KeyValue& value) {
  switch (property) {
    case TrackProperty::Position: {
      const auto& p = std::get<Point2F>(value);
      node->setPosition(p.x, p.y);
      break;
    }
    case TrackProperty::Scale: {
      const auto& p = std::get<Point2F>(value);
      node->setScaleX(p.x);
      node->setScaleY(p.y);
      break;
    }
    case TrackProperty::Rotation: {
      const auto& p = std::get<Point2F>(value);
      node->setRotationSkewX(p.x);
      node->setRotationSkewY(p.y);
      break;
    }
    case TrackProperty::Opacity: node->setOpacity(std::get<uint8_t>(value)); break;
    case TrackProperty::Visible: node->setVisible(std::get<bool>(value)); break;
    case TrackProperty::Frame: showPicture(node, std::get<PictureRef>(value)); break;
    case TrackProperty::Color: {
      const auto& c = std::get<Rgba8>(value);
      node->setColor(Color3B{c.r, c.g, c.b});
      break;
    }
  }
}

// Both keys must hold the same kind of value: std::get throws when b holds another type than a.
KeyValue between(const KeyValue& a, const KeyValue& b, float t) {
  if (auto* p = std::get_if<Point2F>(&a)) {
    const auto& q = std::get<Point2F>(b);
    return Point2F{lerp(p->x, q.x, t), lerp(p->y, q.y, t)};
  }
  if (auto* o = std::get_if<uint8_t>(&a)) return lerpByte(*o, std::get<uint8_t>(b), t);
  if (auto* c = std::get_if<Rgba8>(&a)) {
    const auto& d = std::get<Rgba8>(b);
    // Alpha is fixed at 255, since setValue hands only r, g and b to the node.
    return Rgba8{lerpByte(c->r, d.r, t), lerpByte(c->g, d.g, t), lerpByte(c->b, d.b, t), 255};
  }
  return a;  // visibility and pictures switch at the key
}

// Needs at least one key, sorted by frame. Frames before the first key take its value and frames
// from the last key on take that one's.
KeyValue valueAt(const TrackDesc& track, int frame) {
  const auto& keys = track.keys;
  // Finds the first key strictly after the frame, so a frame that lies on a key starts from it
  // with t = 0, and the divisor below is above zero even when two keys share a frame. With keys at
  // 10 and 20, frame 15 gives t = 0.5.
  auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                [](int f, const KeyframeDesc& k) { return f < k.frame; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const KeyframeDesc& from = *(after - 1);
  const float t = float(frame - from.frame) / float(after->frame - from.frame);
  return between(from.value, after->value, easeProgress(from.ease, t));
}

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineDesc> desc) {
  auto* timeline = new Timeline();
  timeline->desc_ = std::move(desc);
  // Lets resume() on a fresh timeline run its whole length; with an end of 0 the first step would
  // stop at once.
  timeline->end_ = timeline->desc_->duration;
  timeline->autorelease();
  return timeline;
}

// The copy shares the constant description and takes over the speed. Range, loop flag, position
// and last-frame callback start fresh.
Timeline* Timeline::clone() const {
  Timeline* copy = create(desc_);
  copy->setTimeSpeed(speed_);
  return copy;
}

void Timeline::gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, desc_->duration, loop); }

void Timeline::gotoFrameAndPlay(int start, int end, bool loop) {
  start_ = std::clamp(start, 0, desc_->duration);
  // Clamped from start_ upwards, so the span cannot be negative: with a duration of 60, a call for
  // 50 to 30 plays 50 to 50.
  end_ = std::clamp(end, start_, desc_->duration);
  loop_ = loop;
  playing_ = true;
  position_ = 0;
  show(start_);
}

void Timeline::gotoFrameAndPause(int frame) {
  start_ = std::clamp(frame, 0, desc_->duration);
  // A later resume() runs from this frame to the end of the timeline, with the loop flag left by
  // the play before.
  end_ = desc_->duration;
  playing_ = false;
  position_ = 0;
  show(start_);
}

bool Timeline::play(const std::string& animationName, bool loop) {
  for (const AnimationRange& range : desc_->animations) {
    if (range.name == animationName) {
      gotoFrameAndPlay(range.startFrame, range.endFrame, loop);
      return true;
    }
  }
  return false;
}

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  trackNodes_.clear();
  // A path that names nothing still adds its null entry; skipping it would shift the nodes of all
  // later tracks.
  for (const TrackDesc& track : desc_->tracks) trackNodes_.emplace_back(findPath(target, track.target));
  if (shown_) apply();
}

void Timeline::stop() {
  trackNodes_.clear();
  Action::stop();
}

void Timeline::show(int frame) {
  current_ = frame;
  shown_ = true;
  if (target_) apply();
}

void Timeline::apply() {
  for (std::size_t i = 0; i < trackNodes_.size(); ++i)
    if (Node* node = trackNodes_[i].get()) setValue(node, desc_->tracks[i].property, valueAt(desc_->tracks[i], current_));
}

void Timeline::step(float dt) {
  if (!playing_ || !target_) return;
  RefPtr<Timeline> self(this);  // the callback may stop this action
  const int span = end_ - start_;
  position_ += double(dt) * kTimelineFps * speed_;
  int passes = 0;  // times the end was reached in this step
  if (position_ + kFrameSlack >= span) {
    if (loop_ && span > 0) {
      // A long step may pass the end several times. With a span of 10, position 9.5 and 24 more
      // frames give 33.5: three passes, and the play goes on at 3.5.
      while (position_ + kFrameSlack >= span) {
        position_ -= span;
        ++passes;
      }
      // The slack counts 9.9995 as 10, which leaves -0.0005 after the subtraction; the new pass
      // starts at 0 instead.
      position_ = std::max(position_, 0.0);
    } else {
      position_ = span;
      playing_ = false;
      passes = 1;
    }
  }
  current_ = start_ + static_cast<int>(std::floor(position_ + kFrameSlack));
  apply();
  // Position and playing flag are final by now, so a callback can start another play without this
  // step overwriting it. The function runs from a copy because it may replace or clear lastFrame_,
  // which is tested again before the next pass.
  for (int i = 0; i < passes && lastFrame_; ++i) {
    std::function<void()> callback = lastFrame_;
    callback();
  }
}

}  // namespace eng::ui
