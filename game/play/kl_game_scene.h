#pragma once
// The scene of a stage being played: the board of KLBaseDataCenter::StageNum
// and, over it, the game controller with its HUD and panels.
#include "engine/core/scene.h"

class KLGameScene : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static KLGameScene* create();
  bool init() override;

  // The editor's test play: set by the editor's entry, cleared by the map's.
  static void setEdite(bool on);
  static bool isEdite();
};
