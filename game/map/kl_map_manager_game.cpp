// Routes of the game scene and its panels.
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_manager.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_buy_game_prop_panel.h"
#include "game/play/kl_game_end_panel.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_stop_panel.h"
#include "game/play/kl_game_teach.h"

namespace {

using Game = KLGameScenePanelManger;

// An item button's parts sit in a node named after its item.
std::string parentName(eng::Node* sender) {
  // Returns a copy, empty when there is no sender or no parent, so callers may pass a failed cast
  // straight in.
  return sender && sender->getParent() ? sender->getParent()->getName() : std::string();
}

// Looks the game up at the moment of the press and drops the action when there is none, so the
// routes need no null checks of their own.
template <class F>
void inGame(F action) {
  if (Game* game = Game::Instance) action(*game);
}

// The same guard for a panel: a press that arrives when its Instance is null does nothing.
template <class Panel, class F>
void onPanel(F action) {
  if (Panel* panel = Panel::Instance) action(*panel);
}

// The outer lambdas capture nothing, which lets them convert to Route's plain function pointer.
// What an action needs from the press comes through the sender, as in the item routes that pass on
// the parent's name.
constexpr KLMapManager::Route kGameRoutes[] = {
    {"Button_60", [](eng::Node*) { inGame([](Game& g) { g.OpenGameEndPanel(true, 10, 30); }); }},
    {"Button_61", [](eng::Node*) { inGame([](Game& g) { g.OpenGameEndPanel(false, 0, 0); }); }},
    {"Btn_ChooseDaoJu", [](eng::Node* s) { inGame([s](Game& g) { g.itemButtenClick(parentName(s)); }); }},
    {"Btn_StopGame", [](eng::Node*) { inGame([](Game& g) { g.StopGame(); }); }},
    {"Btn_GameDaoJuShuoM", [](eng::Node*) { inGame([](Game& g) { g.OpenDaoJuShuoMingPanel(false); }); }},
    {"Btn_CloseStopGame", [](eng::Node*) { onPanel<KLGameStopPanel>([](KLGameStopPanel& p) { p.CloseGameStopPanel(); }); }},
    {"Btn_ExitGame", [](eng::Node*) { inGame([](Game& g) { g.GameOverBackToMainUI(); }); }},
    {"Btn_RestartGame", [](eng::Node*) { inGame([](Game& g) { g.OpenGuanKaPanel(KLBaseDataCenter::StageNum); }); }},
    {"Btn_RepeatLevel", [](eng::Node*) { inGame([](Game& g) { g.OpenGuanKaPanel(KLBaseDataCenter::StageNum); }); }},
    {"Btn_CloseFail1Panel",
     [](eng::Node*) {
       // Closed before the next panel opens, so the close acts on the panel that Instance holds at
       // the press. Each step has its own guard: without an end panel, the second one still opens.
       onPanel<KLGameEndPanel>([](KLGameEndPanel& p) { p.CloseGameEndPanel(); });
       inGame([](Game& g) { g.OpenShiBai2Panel(); });
     }},
    {"Btn_PlayOnFiveSteps", [](eng::Node*) { inGame([](Game& g) { g.PlayOnWithFiveMoves(); }); }},
    {"Btn_CloseFail2Panel",
     [](eng::Node*) {
       // Same order on the way out: the panel closes first, then the game goes back to the main
       // UI.
       onPanel<KLGameEndPanel>([](KLGameEndPanel& p) { p.CloseGameEndPanel(); });
       inGame([](Game& g) { g.GameOverBackToMainUI(); });
     }},
    {"ItemButtonAdd", [](eng::Node* s) { inGame([s](Game& g) { g.OpenKLBuyGamePropPanel(parentName(s)); }); }},
    {"Btn_ReduceItamNum", [](eng::Node*) { onPanel<KLBuyGamePropPanel>([](KLBuyGamePropPanel& p) { p.ReducePropNum(); }); }},
    {"Btn_AddItamNum", [](eng::Node*) { onPanel<KLBuyGamePropPanel>([](KLBuyGamePropPanel& p) { p.AddPropNum(); }); }},
    {"Btn_BuyIteam", [](eng::Node*) { onPanel<KLBuyGamePropPanel>([](KLBuyGamePropPanel& p) { p.BuyProp(); }); }},
};

}  // namespace

void KLMapManager::ClickGameBtn(eng::Ref* sender) {
  // While a tutorial holds the HUD, the item button its step points at still works.
  if (!kldata::CanClickBtn) {
    auto* widget = dynamic_cast<eng::Node*>(sender);
    const std::string item = parentName(widget);
    // All must hold: a real widget, the item button's name, a running game, and a tutorial waiting
    // for this very item. Another item's button, or Btn_StopGame, falls through to the return.
    if (widget && widget->getName() == "Btn_ChooseDaoJu" && Game::Instance && KLGameTeach::isWaitingForItem(item)) {
      // The item acts first, then the tutorial moves on. item is a copy, so it stays valid
      // whatever the click does to the widgets.
      Game::Instance->itemButtenClick(item);
      KLGameTeach::GotoNextGameTeachBtn(TeachEvent::ItemButton);
    }
    // Leaves without dispatch, so its click sound is not played for presses made while the buttons
    // are held.
    return;
  }
  dispatch(sender, kGameRoutes);
}
