#pragma once
// The value packs: two packs of up to three items, with what is inside, the pack's price
// and what its contents are worth; buying one leads to the purchase panel. Only on the map.
#include <string>

#include "engine/ui/widget.h"
#include "game/panels/kl_panel.h"

class KLChaoZhiLiBaoPanel : public KLPanel<KLChaoZhiLiBaoPanel> {
 public:
  static constexpr int kPackCount = 2;
  // The shop keys of the packs by kind 1 and 2, and the blocks that show them.
  static const char* const kPackKeys[kPackCount];
  static const char* const kPackBlocks[kPackCount];
  // The kind (1 or 2) of a pack's key, 0 for any other key.
  static int packKind(const std::string& key);
  // The key of the pack a block shows, or empty.
  static std::string blockKey(const std::string& blockName);

  static KLChaoZhiLiBaoPanel* create();

  // The layout root, or null.
  eng::Node* OpenChaoZhiLiBaoPanel();
  void CloseChaoZhiLiBaoPanel();
  // Fills both blocks.
  void SeChaoZhiLiBaoPanel(float dt);
  // A pack's buy button.
  void BuyXianShiLiBao(eng::Ref* sender, eng::ui::TouchEventType type);
};
