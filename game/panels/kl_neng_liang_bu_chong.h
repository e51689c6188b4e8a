#pragma once
// The stamina refill panel: how long the bar needs to be full again, the two potions the
// player owns to drink (or buy, when none is left) and the full refill for 100 diamonds.
// It opens from the map's stamina button and whenever a stage wants 5 stamina that are not
// there, on the map or in a game.
//
// The countdown is read from the stored regeneration time and the clock, never counted on
// its own; a drink or a refill is stored when it is decided, and the map's fly-in only
// shows it.
#include <string>

#include "game/data/stamina_regen.h"
#include "game/panels/kl_panel.h"

namespace eng::ui {
class TextBMFont;
}

class KLNengLiangBuChong : public KLPanel<KLNengLiangBuChong> {
 public:
  static constexpr int kFullRefillPrice = 100;

  static KLNengLiangBuChong* create();

  // The layout root, or null.
  eng::Node* OpenNengLiangBuChongPanel();
  void CloseNengLiangBuChongPanel();
  // Drinks one potion of `name`, or opens the item shop for it when none is owned. At a
  // full bar it only shows "体力已满！". Works with the panel closed (the backpack calls it).
  void ClickReplayTiLiDaoJuBtn(const std::string& name);
  // The full refill for diamonds; at a full bar it closes the panel.
  void ClickUseMoneyReplayTiLi();
  // Caption, countdown, refill button and potion buttons; nothing while closed.
  void SetTextValue();
  // The potion buttons: the count owned, or "购买"; nothing while closed.
  void SetBuyDaoJuData();
  // Seconds until the bar is full, or -1 when it is; stamina is brought up to date first.
  static int gettNengLiangFullTime();
  // Stamina with the points the clock says are due credited.
  static int upToDateStamina();
  // The once-a-second tick of the countdown.
  void SetNengLiangFullTimeContown(float dt);

  // The countdown as shown, -1 while the bar is full or the panel closed.
  int getCountdown() const { return m_Countdown; }

 private:
  void SetIsCostMoneyFullBtn();
  void startCountdown();
  void showCountdown();
  void CallBackRemoveNode(eng::Node* node);

  eng::ui::TextBMFont* m_NeedTime = nullptr;  // in the layout while it is shown
  eng::Node* m_CostMoneyBtn = nullptr;        // in the layout while it is shown
  int m_Countdown = -1;
  kldata::StaminaRegen m_Regen;  // what the countdown runs on
};
