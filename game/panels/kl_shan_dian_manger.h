#pragma once
// The item shop's list: six items with picture, name and diamond price, each leading to the
// purchase panel, and the way to the value packs. Only on the map.
#include "game/panels/kl_panel.h"

class KLShanDianManger : public KLPanel<KLShanDianManger> {
 public:
  // The items on sale, top to bottom.
  static constexpr int kRowCount = 6;
  static const char* const kShopItems[kRowCount];

  static KLShanDianManger* create();

  // The layout root, or null.
  eng::Node* OpenShanDianPanel();
  void CloseShanDianPanel();
  // Fills the list, one row per item, named after it.
  void SetShanDianIteam();
};
