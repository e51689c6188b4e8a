#pragma once
// The about panel: the game's name and version, fixed texts of its layout.
#include "game/panels/kl_panel.h"

class KLAboutUsPanel : public KLPanel<KLAboutUsPanel> {
 public:
  static KLAboutUsPanel* create();

  // The layout root, or null.
  eng::Node* OpenAboutUsPanel();
  void CloseAboutUsPanel();
};
