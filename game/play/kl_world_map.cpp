#include "game/play/kl_world_map.h"

namespace {
// Installed once for the process and kept through engine resets: the map finds its live
// instance through its own static, which the reset clears.
using NewScene = eng::Scene* (*)();
using Live = KLWorldMap* (*)();
constinit NewScene gNewScene = nullptr;
constinit Live gLive = nullptr;
}  // namespace

eng::Scene* KLWorldMap::newScene() { return gNewScene ? gNewScene() : nullptr; }

KLWorldMap* KLWorldMap::live() { return gLive ? gLive() : nullptr; }

bool KLWorldMap::install(eng::Scene* (*newScene)(), KLWorldMap* (*live)()) {
  gNewScene = newScene;
  gLive = live;
  return KLPanelHost::install(KLPanelHost::Scene::Map, []() -> KLPanelHost* { return KLWorldMap::live(); });
}
