#pragma once
// The settings panel of the map's menu, from which help and about are reached.
#include "game/panels/kl_panel.h"

class KLOpenSetPanel : public KLPanel<KLOpenSetPanel> {
 public:
  static KLOpenSetPanel* create();

  // The layout root, or null.
  eng::Node* OpenSetPanel();
  void CloseSetPanel();
};
