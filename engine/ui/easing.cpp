/*
 * Derives the Out and InOut curves from the In curve of their family, so in() holds the only
 * formulas. The time is not clamped; callers pass 0..1.
 */
#include "engine/ui/easing.h"

#include <cmath>
#include <numbers>

namespace eng::ui {

namespace {

constexpr float kBack = 1.70158f;

float in(Ease ease, float t) {
  switch (ease) {
    case Ease::QuadIn: return t * t;
    case Ease::CubicIn: return t * t * t;
    case Ease::SineIn: return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
    // Negative until t reaches kBack / (kBack + 1), about 0.63: at 0.5 it gives about -0.088. At 1
    // it is exactly the end value.
    case Ease::BackIn: return t * t * ((kBack + 1) * t - kBack);
    default: return t;
  }
}

// The "in" curve each family is made of.
Ease inOf(Ease ease) {
  switch (ease) {
    case Ease::QuadIn: case Ease::QuadOut: case Ease::QuadInOut: return Ease::QuadIn;
    case Ease::CubicIn: case Ease::CubicOut: case Ease::CubicInOut: return Ease::CubicIn;
    case Ease::SineIn: case Ease::SineOut: case Ease::SineInOut: return Ease::SineIn;
    case Ease::BackIn: case Ease::BackOut: case Ease::BackInOut: return Ease::BackIn;
    case Ease::Linear: break;
  }
  return Ease::Linear;
}

}  // namespace

float easeProgress(Ease ease, float t) {
  const Ease base = inOf(ease);
  switch (ease) {
    case Ease::QuadOut: case Ease::CubicOut: case Ease::SineOut: case Ease::BackOut:
      // The In curve turned half round: QuadOut at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
      return 1 - in(base, 1 - t);
    case Ease::QuadInOut: case Ease::CubicInOut: case Ease::SineInOut: case Ease::BackInOut:
      // Each half runs the In curve at double speed and half height, meeting at 0.5: QuadInOut
      // gives 0.125 at 0.25 and 0.875 at 0.75.
      return t < 0.5f ? in(base, 2 * t) / 2 : 1 - in(base, 2 - 2 * t) / 2;
    default:
      return in(base, t);
  }
}

}  // namespace eng::ui
