#pragma once
// The backpack: every item the player owns, in catalogue order on a
// three-column grid with its count. A tap on an item opens a bubble with its
// name and description (a second tap closes it); a stamina item can be drunk
// from the bubble. The map's only; the grid shows the counts at the open and
// after each drink.
#include <string>

#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/data_records.h"
#include "game/panels/kl_panel.h"

class KLOpenMyBackPackgePanel : public KLPanel<KLOpenMyBackPackgePanel> {
 public:
  static KLOpenMyBackPackgePanel* create();
  bool init() override;

  eng::Node* OpenMyBackPackgePanel();
  void CloseMyBackPackgePanel();
  // The grid, from the stored counts.
  void SetMyPackagePanel();
  void SetMyBackPackgeIteam(const DaoJuBaseData& record, int count, int slot);
  // An item's picture: a touch's end while clicks are allowed opens or closes the bubble.
  void ClickIteam(eng::Ref* sender, eng::ui::TouchEventType type);
  // The bubble's use button: drinks one of the selected stamina item, or at
  // full stamina only says so.
  void ClickUsEIteamAddTiLi();

  int getSelectedSlot() const { return m_SelectedSlot; }
  const std::string& getSelectedName() const { return m_SelectedName; }
  eng::Node* getBubble() const { return m_Bubble; }

 private:
  void selectNone();

  eng::Node* m_Bubble = nullptr;  // in the layout while it is present
  int m_SelectedSlot = -1;
  std::string m_SelectedName;
  eng::ui::Text* m_FullNotice = nullptr;  // "CurTiLiPromet"
};
