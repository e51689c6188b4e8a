#include "game/play/map_return.h"

#include "game/panels/kl_panel_host.h"

namespace klplay {

namespace {
// Installed once for the process and kept through engine resets: the map finds its live
// instance through its own static, which the reset clears.
using NewScene = eng::Scene* (*)();
using Live = KLPanelHost* (*)();
constinit NewScene gNewScene = nullptr;
constinit Live gLive = nullptr;
}  // namespace

eng::Scene* newMapScene() { return gNewScene ? gNewScene() : nullptr; }

KLPanelHost* liveMap() { return gLive ? gLive() : nullptr; }

bool installMap(eng::Scene* (*newScene)(), KLPanelHost* (*live)()) {
  gNewScene = newScene;
  gLive = live;
  return KLPanelHost::install(KLPanelHost::Scene::Map, live);
}

}  // namespace klplay
