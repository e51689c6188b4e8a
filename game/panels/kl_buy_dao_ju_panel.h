#pragma once
// The purchase panel of one item or value pack: its picture and description, a quantity
// from 1 to 10 and the total in diamonds. Buying stores the items and the payment at once;
// on the map the items then fly to the menu and the diamonds to the header. On the map and
// in a game.
#include <string>

#include "game/data/data_records.h"
#include "game/panels/kl_panel.h"

class KLBuyDaoJuPanel : public KLPanel<KLBuyDaoJuPanel> {
 public:
  static KLBuyDaoJuPanel* create();

  // The layout root, or null for a key that is not for sale (unknown, or priced at 0 or
  // less): then nothing opens.
  eng::Node* OpenBuyDaoJuPanel(const std::string& key);
  void CloseBuyDaoJuPanel();
  void SetBuyDaoJuPanel(const std::string& key);
  void SetBuyDaoJuNum();
  void SetBuyDaoJuCostMoney();
  void ClickBtnAddBuyDaoJuNum();
  void ClickBtnReduceBuyDaoJuNum();
  // Buys the quantity: without the diamonds for it the not-enough-diamonds panel opens and
  // nothing changes; while the last purchase's success popup shows, nothing happens.
  void ClickBuyDaoJuIsSucc();

  int getCount() const { return m_Count; }
  const std::string& getKey() const { return m_Key; }

 private:
  int m_Count = 1;
  std::string m_Key;
  DaoJuBaseData m_Record;
};
