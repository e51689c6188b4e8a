#pragma once
// The exit dialog the map's back key opens: its confirmation hands the exit to the activity.
#include "game/panels/kl_panel.h"

class KLFeedBackPanel : public KLPanel<KLFeedBackPanel> {
 public:
  static KLFeedBackPanel* create();

  // The layout root, or null.
  eng::Node* OpenFeedBackPanel();
  void CloseFeedBackPanel();
};
