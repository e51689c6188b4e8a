#include "game/panels/kl_panel_host.h"

namespace {
// Installed once for the process and kept through engine resets: each finds the live instance
// through its class's own static, which the reset clears.
using Live = KLPanelHost* (*)();
constinit Live gLiveMap = nullptr;
constinit Live gLiveGame = nullptr;
}  // namespace

KLPanelHost* KLPanelHost::current() {
  if (KLPanelHost* map = gLiveMap ? gLiveMap() : nullptr) return map;
  return gLiveGame ? gLiveGame() : nullptr;
}

bool KLPanelHost::install(Scene scene, KLPanelHost* (*live)()) {
  (scene == Scene::Map ? gLiveMap : gLiveGame) = live;
  return true;
}
