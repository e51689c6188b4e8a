#pragma once
// The item descriptions: picture, name and description of the three items
// of the level start panel, or of the four items of the game's item bar. On
// the map and in the game scene.
#include "engine/ui/scroll_view.h"
#include "game/panels/kl_panel.h"

class KLOpenDaoJuShuoMingPanel : public KLPanel<KLOpenDaoJuShuoMingPanel> {
 public:
  static KLOpenDaoJuShuoMingPanel* create();

  // The level start panel's list, or the item bar's.
  eng::Node* OpenDaoJuShuoMingPanel(bool fromLevelStart);
  void CloseDaoJuShuoMingPanel();
  // Adds row `row` of the list shown, below the rows before it.
  void SetDaoJuShuoMingPanel(int row);

 private:
  eng::ui::ScrollView* m_Scroll = nullptr;
  float m_NextRowY = 0;
  bool m_FromLevelStart = true;
};
