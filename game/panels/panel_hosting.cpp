#include "game/panels/panel_hosting.h"

#include <array>
#include <utility>

namespace klpanels {

namespace {

// Filled by the panel classes as the program starts.
std::array<MapPanelHost, kMapPanelCount>& hosts() {
  static std::array<MapPanelHost, kMapPanelCount> registered;
  return registered;
}

}  // namespace

MapPanelHost hostPanel(MapPanel panel, MapPanelHost host) {
  return std::exchange(hosts()[static_cast<int>(panel)], host);
}

const MapPanelHost& hostedPanel(MapPanel panel) { return hosts()[static_cast<int>(panel)]; }

}  // namespace klpanels
