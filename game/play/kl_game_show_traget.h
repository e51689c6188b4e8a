#pragma once
// The target intro that opens every stage: the panel drops in from above with the stage's
// removal targets, three copies of each fly into the HUD's counters, and when the last has
// gone the panel slides away and play begins.
#include <array>

#include "game/board/stage_tables.h"
#include "game/panels/kl_panel.h"

class KLGameLayer;

class KLGameShowTraget : public KLPanel<KLGameShowTraget> {
 public:
  static KLGameShowTraget* create();
  ~KLGameShowTraget() override;

  // The board whose targets are shown, and the stage (which decides the clock).
  static KLGameLayer* m_GameLayer;
  void setGameLayer(KLGameLayer* board, int stage);
  // Shows the intro; the layout root, or null.
  eng::Node* OpenGameShowTragetPanel();

 private:
  void SetRemoveTarget();
  void SetTargetJump();
  void flyCopy(eng::Node* icon, int slot, int copy);
  void SetPanelAct();
  void SetGameStartCountDown();

  float m_FlightDelay = 0;
  int m_TargetCount = 0;
  eng::Node* m_IconNode = nullptr;  // inside the layout while it is shown
  std::array<int, kTargetCount> m_RemainingTargets{};
  int m_Stage = 0;
};
