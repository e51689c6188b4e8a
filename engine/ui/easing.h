#pragma once
// The easing curves of timeline keys: t in 0..1 to progress (0 at 0, 1 at 1;
// the back curves overshoot).
#include "engine/formats/layout_doc.h"

namespace eng::ui {

float easeProgress(Ease ease, float t);

}  // namespace eng::ui
