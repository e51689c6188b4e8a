#pragma once
// The help panel: how the game is played, fixed texts of its layout.
#include "game/panels/kl_panel.h"

class KLHelpPanel : public KLPanel<KLHelpPanel> {
 public:
  static KLHelpPanel* create();

  // The layout root, or null.
  eng::Node* OpenHelpPanel();
  void CloseHelpPanel();
};
