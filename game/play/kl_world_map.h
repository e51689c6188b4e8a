#pragma once
// The world map as a stage sees it: the scene a stage goes back to and, after a win, the walk
// the new map shows as it arrives, besides what any scene that shows panels does (the rewards
// flying in, KLPanelHost). KLMapScene implements it and installs itself as the program starts;
// nothing of play/ includes the map.
#include "game/panels/kl_panel_host.h"

namespace eng {
class Scene;
}

class KLWorldMap : public KLPanelHost {
 public:
  // A new map scene, to replace a stage with.
  static eng::Scene* newScene();
  // The live map, or null.
  static KLWorldMap* live();
  // Installed once by the map, which also becomes the panels' first host (KLPanelHost::current).
  // True, so that a file can install it in a constant's initialiser.
  static bool install(eng::Scene* (*newScene)(), KLWorldMap* (*live)());

  // Called on the new map after a won stage: the guide walks on to the next marker (and the
  // level start panel opens when it arrives), or waits at a door that blocks the way.
  virtual void SetGameLevelMarkImageMoveToNextLevel(bool walk, bool openPanel) = 0;
  // The guide and the ring on the stage just won, ready to walk on.
  virtual void SetLevelPrometPos() = 0;

 protected:
  ~KLWorldMap() = default;
};
