#pragma once
// The game controller, which is also the in-game HUD: it reads the board
// every frame, decides the end of the stage and owns the in-game panels.
#include <string>

#include "engine/core/scene.h"

class KLGameLayer;

class KLGameScenePanelManger : public eng::Layer {
 public:
  // The live controller, or null while no game scene exists.
  static KLGameScenePanelManger* Instance;
  static KLGameLayer* m_GameLayer;
  static eng::Node* MainNode;
  static std::string m_UseItemName;
  static bool isCurLevelGameTeach;

  static KLGameScenePanelManger* create();
  ~KLGameScenePanelManger() override;
  bool init() override;

  // Binds the board and starts the stage.
  void setGameLayer(KLGameLayer* board, int stage);
  // The items pre-selected on the level start panel, handed over right after
  // the game scene is created.
  void SetIsUseIteam(bool addThreeStep, bool hammer, bool sameColour);
  // Leaves the stage for a new world map.
  void GameOverBackToMainUI();

 private:
  bool m_UseAddThreeStep = false;
  bool m_UseHammer = false;
  bool m_UseSameColour = false;
};
