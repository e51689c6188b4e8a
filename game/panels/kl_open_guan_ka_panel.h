#pragma once
// The level start panel: the stage's number and removal targets, three start items to
// choose, and the way into the stage for 5 stamina. One lives on the map and one in each
// game (opened from the win, second fail and pause panels); the scene it is shown on starts
// the stage and pays for it (KLPanelHost::startStage).
//
// Choosing an item is free; its gold is taken with the stamina when the stage starts, so
// closing the panel costs nothing.
#include <array>

#include "game/panels/kl_panel.h"

namespace eng::ui {
class Text;
}

class KLOpenGuanKaPanel : public KLPanel<KLOpenGuanKaPanel> {
 public:
  // The three start items by slot: +3 moves, the same-colour remover, the hammer.
  static constexpr int kSlotCount = 3;
  static const char* const kSlotItems[kSlotCount];

  static KLOpenGuanKaPanel* create();

  // Makes `stage` the stage to play and shows its panel; the layout root, or null.
  eng::Node* OpenGuanKaPanel(int stage);
  // Nothing when closed.
  void CloseGuanKaPanel();
  // A tap on a slot: chooses it when the gold covers it with the others chosen, shows the
  // gold warning when not, and lets a chosen one go; a locked slot does nothing.
  void BuyOrSelDaoJu(int slot);
  // Turns the touches of the slots, the close and the start button on or off.
  void SetAllBtnNotClick(bool enabled);

  // The stage it was opened for.
  int getStage() const { return m_Stage; }
  // The choices as they stand, by slot.
  const std::array<bool, kSlotCount>& getChoices() const { return m_Selected; }
  // The gold the chosen items cost.
  int choicesPrice() const;
  void showStartCost();
  // Takes that gold: part of the stage start's payment, inside its flush.
  void payChoices() const;

  // The start button: a won stage's rewards not yet stored are stored first; without 5
  // stamina the refill panel opens (the choices stay); otherwise the stage starts, on the
  // map through its stamina fly-out, in a game at once as a new game scene.
  static void StartGame();
  // The close button: inside a game, unless the pause panel waits below, back to the map
  // with the win's rewards flying in (KLPanelHost::leaveLevelStart).
  static void CloseGuanKa();

 private:
  void SetSelDaoJuBtnData(int slot);
  void SetRemoveTarget(int stage);
  bool isUnlocked(int slot) const;
  void warnGold();

  std::array<bool, kSlotCount> m_Selected{};
  eng::ui::Text* m_GoldWarning = nullptr;  // in the layout while it is shown
  int m_Stage = 0;
  int m_TargetCount = 0;
  std::array<int, 5> m_TargetKinds{};
};
