#pragma once
// The panels' own touch listeners act on a touch's end, and only while buttons act
// (kldata::CanClickBtn).
#include "engine/ui/widget.h"
#include "game/data/game_switches.h"

namespace klpanels {

inline bool isPress(eng::ui::TouchEventType type) {
  return type == eng::ui::TouchEventType::ENDED && kldata::CanClickBtn;
}

}  // namespace klpanels
