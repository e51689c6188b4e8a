#pragma once
// The popup that confirms a purchase with the picture of what was bought and how many. On
// the map and in a game, above the purchase and not-enough-diamonds panels.
#include <string>

#include "game/panels/kl_panel.h"

class KLBuySuccPanel : public KLPanel<KLBuySuccPanel> {
 public:
  static KLBuySuccPanel* create();

  // The layout root, or null.
  eng::Node* OpenBuyDaoJuSucc(int count, const std::string& itemName);
  void CloseBuySuccPanel();

 private:
  std::string m_ItemName;
};
