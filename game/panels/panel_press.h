#pragma once
// The panels' own touch listeners act on a touch's end, and only while the
// map's buttons act (KLMapScene::CanClickBtn).
#include "engine/ui/widget.h"
#include "game/map/kl_map_scene.h"

namespace klpanels {

inline bool isPress(eng::ui::TouchEventType type) {
  return type == eng::ui::TouchEventType::ENDED && KLMapScene::CanClickBtn;
}

}  // namespace klpanels
