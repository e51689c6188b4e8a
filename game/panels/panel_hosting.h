#pragma once
// How a panel class that opens without arguments joins the map, in its own
// file (see game/map/kl_map_panel_host.h):
//
//   using P = KLOpenSignInPanel;
//   const MapPanelHost kHosted = KLMapScene::hostPanel(MapPanel::SignIn, klpanels::hosting<P, &P::OpenSignInPanel>());
//
// The map makes one with create() and opens the class's current instance.
#include "game/map/kl_map_panel_host.h"

namespace klpanels {

template <class Panel, eng::Node* (Panel::*Open)()>
MapPanelHost hosting() {
  return {[]() -> eng::Node* { return Panel::create(); },
          [](const MapPanelRequest&) -> eng::Node* {
            Panel* panel = Panel::getInstance();
            return panel ? (panel->*Open)() : nullptr;
          }};
}

}  // namespace klpanels
