#pragma once
// How a panel class joins the map when opening it takes nothing from the request: made with
// its create(), opened through its current instance.
#include "game/map/kl_map_scene.h"

namespace klpanels {

template <class Panel, eng::Node* (Panel::*Open)()>
MapPanelHost hostOf() {
  return {[]() -> eng::Node* { return Panel::create(); },
          [](const MapPanelRequest&) -> eng::Node* {
            Panel* panel = Panel::getInstance();
            return panel ? (panel->*Open)() : nullptr;
          }};
}

}  // namespace klpanels
