#pragma once
// The notice that the diamonds do not cover a price: the purchase panels, the stamina refill
// and the magic door open it. On the map and in a game.
#include "game/panels/kl_panel.h"

class KLBuyDaoNoMoney : public KLPanel<KLBuyDaoNoMoney> {
 public:
  static KLBuyDaoNoMoney* create();

  // The layout root, or null.
  eng::Node* OpenNoMoneyBuyDaoJuPanel();
  void CloseNoMoneyBuyDaoJuPanel();
};
