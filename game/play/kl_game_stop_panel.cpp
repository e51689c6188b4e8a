/*
 * Puts the pause layout in the middle of the visible area and takes it away again, with or without
 * asking the scene controller to run on.
 */
#include "game/play/kl_game_stop_panel.h"

#include "engine/core/director.h"
#include "game/panels/panel_widgets.h"
#include "game/play/kl_game_scene_panel_manger.h"

KLGameStopPanel* KLGameStopPanel::create() { return eng::createWithInit<KLGameStopPanel>(); }

eng::Node* KLGameStopPanel::OpenGameStopPanel() {
  eng::Node* panel = openLayout("GameCsd/MainUI_StopGame.csb");
  if (!panel) return nullptr;
  const eng::Size size = eng::Director::getInstance()->getVisibleSize();
  panel->setPosition(size.width / 2, size.height / 2);
  klpanels::SetTextShow(panel);
  return panel;
}

void KLGameStopPanel::CloseGameStopPanel() {
  // With no panel up this returns before RunGame, so a stray call cannot resume the stage.
  if (!isShown()) return;
  dismiss();
  if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance) controller->RunGame();
}

void KLGameStopPanel::dismiss() {
  if (isShown()) closeLayout(0.05f);
}
