#pragma once
// The pause panel: go on, restart or leave the stage. Closing it lets a timed stage's clock
// run on after the 3-2-1.
#include "game/panels/kl_panel.h"

class KLGameStopPanel : public KLPanel<KLGameStopPanel> {
 public:
  static KLGameStopPanel* create();
  eng::Node* OpenGameStopPanel();
  // Closes it and resumes the stage.
  void CloseGameStopPanel();
  // Closes it without resuming, for a stage that is decided meanwhile.
  void dismiss();
};
