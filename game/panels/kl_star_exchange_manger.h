#pragma once
// The star exchange: the stars earned on all stages against the next rung
// of the reward ladder, the stars still missing, the reward, and the claim
// that pays it (to the store, in one flush), shows it flying to the menu
// button and moves on to the next rung.
#include "game/data/data_records.h"
#include "game/panels/kl_panel.h"

class KLStarExchangeManger : public KLPanel<KLStarExchangeManger> {
 public:
  static KLStarExchangeManger* create();

  eng::Node* OpenStarExchangePanel();
  void CloseStarExchangePanel();
  void SetStarExchangePanel();
  // Pays the rung once the stars reach it; otherwise nothing.
  void ClickBtn_GetJiangLi();

  int getStarNum() const { return m_StarNum; }
  const ExchangeStarData& getRung() const { return m_Rung; }

 private:
  bool canClaim() const { return m_Rung.needStars != -1 && m_StarNum >= m_Rung.needStars; }

  int m_StarNum = 0;  // read at the open: no star is won while the panel shows
  ExchangeStarData m_Rung;
};
