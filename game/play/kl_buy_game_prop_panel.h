#pragma once
// The in-game purchase of an item: 1 to 10 of it for diamonds, over the item bar.
#include "game/data/data_records.h"
#include "game/panels/kl_panel.h"

class KLBuyGamePropPanel : public KLPanel<KLBuyGamePropPanel> {
 public:
  static KLBuyGamePropPanel* create();

  // Opens the panel for `item` (a stage clock that runs stops until it closes); the layout
  // root, or null for an item the catalogue does not know.
  eng::Node* OpenBuyGamePropPanel(const std::string& item);
  // Its buttons.
  void AddPropNum();
  void ReducePropNum();
  // Pays and credits in one flush, then closes; without enough diamonds nothing is spent, the
  // panel stays and the not-enough-diamonds panel opens over it.
  void BuyProp();
  // Every way out ends here: the panel goes and the stage resumes.
  void CloseBuyGamePropPanel();
  // Closes it without resuming, for a stage that is decided meanwhile.
  void dismiss();

  int getCount() const { return m_Count; }
  const std::string& getItem() const { return m_Item.name; }

 private:
  void SetCurZuanShiNum();
  void showCount();

  DaoJuBaseData m_Item;
  int m_Count = 1;
};
