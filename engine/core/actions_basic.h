/*
 * Declares the node tweens as small families that share start and update code: the absolute move,
 * jump and Bezier build on the relative ones, while for scale the relative one builds on the
 * absolute. Start and end fields hold meaningful values only after startWithTarget has run, so
 * update depends on that call coming first. create hands out an autoreleased object, which the
 * caller must retain or pass to the action manager.
 */
#pragma once
// The interval actions on one property: move, scale, fade, rotate, blink,
// jump, Bezier, delay. "To" actions read their start from the target when
// they start and have no reverse; "By" actions reverse to the opposite change.
#include "engine/core/action.h"
#include "engine/core/math.h"

namespace eng {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_, start_, end_;
};

// Overrides reverse because the one from MoveBy would give a move by the last run's delta_.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  MoveTo* clone() const override;
  MoveTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  // Kept apart from delta_, which is recomputed at each start; clone reads this.
  Vec2 destination_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
  float argX_ = 1, argY_ = 1;  // the target scale, or the factor of ScaleBy
};

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  // Returns FadeTo because a FadeOut is no FadeIn. It fades to 0, not back to the opacity before
  // the fade.
  FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;
};

// Turns the shorter way round to the given angle.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float angle) { return create(duration, angle, angle); }
  static RotateTo* create(float duration, float angleX, float angleY);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  // toX_ and toY_ are the arguments; the rest is filled at start, the diffs in degrees and signed
  // for the direction of the turn.
  float toX_ = 0, toY_ = 0, startX_ = 0, startY_ = 0, diffX_ = 0, diffY_ = 0;
};

// Turns by the full amount given, so 720 makes two rounds, where RotateTo takes the shorter way.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float angle) { return create(duration, angle, angle); }
  static RotateBy* create(float duration, float angleX, float angleY);
  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float byX_ = 0, byY_ = 0, startX_ = 0, startY_ = 0;
};

// Hides and shows the target `times` times; stopping restores its visibility.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  Blink* clone() const override;
  // A clone, since stopping restores the visibility and leaves no change to undo.
  Blink* reverse() const override { return clone(); }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  // At least 1, which create ensures, since update divides by it.
  int times_ = 1;
  bool originalVisible_ = true;
};

class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override;
  JumpBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_, start_, end_;
  // Peak of each jump above the straight line to the end, in position units; reverse keeps its
  // sign, so the way back arcs to the same side.
  float height_ = 0;
  int jumps_ = 1;
};

// Inherits update from JumpBy, which works with delta_ and end_, so startWithTarget must set both
// from destination_.
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  JumpTo* clone() const override;
  JumpTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  Vec2 destination_;
};

// Holds offsets from the start for BezierBy and absolute positions for BezierTo, so a config made
// for one does not fit the other.
struct BezierConfig {
  Vec2 controlPoint_1;
  Vec2 controlPoint_2;
  Vec2 endPosition;
};

// A cubic curve from the start through the two control points to the end;
// for BezierBy all three are relative to the start.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  BezierBy* clone() const override;
  BezierBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig config_;  // relative to start_ while running
  Vec2 start_, end_;
};

class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  BezierTo* clone() const override;
  BezierTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  // The arguments as given; config_ is derived from them at each start, so clone must use these.
  BezierConfig absolute_;
};

// Changes nothing on the target; only the inherited clock runs, and reversed it is the same wait.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  DelayTime* reverse() const override { return clone(); }
};

}  // namespace eng
