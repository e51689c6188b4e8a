// Routes of the shop, stamina and level start panels.
#include "game/map/kl_map_manager.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_buy_dao_ju_panel.h"
#include "game/panels/kl_buy_dao_no_money.h"
#include "game/panels/kl_buy_succ_panel.h"
#include "game/panels/kl_chao_zhi_li_bao_panel.h"
#include "game/panels/kl_neng_liang_bu_chong.h"
#include "game/panels/kl_open_dao_ju_shuo_ming_panel.h"
#include "game/panels/kl_open_guan_ka_panel.h"
#include "game/play/kl_game_scene_panel_manger.h"

namespace {

// An operation of a panel's current instance; nothing when there is none.
template <class Panel, void (Panel::*Operation)()>
void onPanel(eng::Node*) {
  // An instance does not mean that the panel is showing: the map creates its hosted panels once
  // and keeps them between openings. The null check covers a press before they exist.
  if (Panel* panel = Panel::Instance) (panel->*Operation)();
}

template <void (KLMapScene::*Operation)()>
void onMap(eng::Node*) {
  if (KLMapScene* map = KLMapScene::getInstance()) (map->*Operation)();
}

// A shop row's button sits one node below the row, which is named after its item; a value
// pack's block is named after the pack.
void openPurchase(eng::Node* button) {
  // Two steps up: from the button to the node holding it, then to the named row. If either parent
  // is missing, row is null and the press is dropped.
  eng::Node* row = button && button->getParent() ? button->getParent()->getParent() : nullptr;
  KLMapScene* map = KLMapScene::getInstance();
  if (!map || !row) return;
  // An empty key means the row is no value pack, and its own name then serves as the item. For a
  // pack the key replaces the row's name.
  const std::string pack = KLChaoZhiLiBaoPanel::blockKey(row->getName());
  map->OpenBuyDaoJuPanel(pack.empty() ? row->getName() : pack);
}

// Slots count from 0 while the button names count from 1, so Btn_SelDaoJu3 chooses slot 2.
template <int Slot>
void chooseSlot(eng::Node*) {
  if (KLOpenGuanKaPanel* panel = KLOpenGuanKaPanel::Instance) panel->BuyOrSelDaoJu(Slot);
}

template <const char* Item>
void drinkOrBuy(eng::Node*) {
  // The item is spelled out per route because the button name does not yield it:
  // Btn_BuyMidEnergyPotion stands for Mid_EnergyPotion, with an underscore the button lacks.
  if (KLNengLiangBuChong* panel = KLNengLiangBuChong::Instance) panel->ClickReplayTiLiDaoJuBtn(Item);
}
// The level start panel's item descriptions, on the map or over a game.
void openLevelStartDescriptions(eng::Node*) {
  // CallBackStartGame clears the map's instance before it creates the game scene, so during a game
  // the first test fails and the game's panel manager answers.
  if (KLMapScene* map = KLMapScene::getInstance()) map->OpenDaoJuShuoMing(true);
  else if (KLGameScenePanelManger* game = KLGameScenePanelManger::Instance) game->OpenDaoJuShuoMingPanel(true);
}

// A string literal cannot be a template argument, so the item names need arrays of their own for
// drinkOrBuy.
constexpr char kMidPotion[] = "Mid_EnergyPotion";
constexpr char kCrucible[] = "EnergyCrucible";

// Button_114 closes the shop through the map and not through the shop's class, because the map's
// version also refreshes the stamina panel's texts.
constexpr KLMapManager::Route kShanDianRoutes[] = {
    {"Btn_OpenBuyDaoJuPanel", &openPurchase},
    {"Btn_CloseBuyDaoJuPanel", &onPanel<KLBuyDaoJuPanel, &KLBuyDaoJuPanel::CloseBuyDaoJuPanel>},
    {"Btn_ReduceBuyDaoJuNum", &onPanel<KLBuyDaoJuPanel, &KLBuyDaoJuPanel::ClickBtnReduceBuyDaoJuNum>},
    {"Btn_AddBuyDaoJuNum", &onPanel<KLBuyDaoJuPanel, &KLBuyDaoJuPanel::ClickBtnAddBuyDaoJuNum>},
    {"Btn_BuyDaoJu", &onPanel<KLBuyDaoJuPanel, &KLBuyDaoJuPanel::ClickBuyDaoJuIsSucc>},
    {"Button_114", &onMap<&KLMapScene::CloseShanDianPanel>},
    {"Btn_OpenCZLB", &onMap<&KLMapScene::OpenChaoZhiLiBaoPanel>},
    {"Close_CZLBPanel", &onPanel<KLChaoZhiLiBaoPanel, &KLChaoZhiLiBaoPanel::CloseChaoZhiLiBaoPanel>},
};

// Btn_CloseBuyDaoJuIsSuccPanel closes KLBuyDaoNoMoney despite its name; the success panel is
// closed by Btn_isPaySucc.
constexpr KLMapManager::Route kPaySuccRoutes[] = {
    {"Btn_isPaySucc", &onPanel<KLBuySuccPanel, &KLBuySuccPanel::CloseBuySuccPanel>},
    {"Btn_CloseBuyDaoJuIsSuccPanel", &onPanel<KLBuyDaoNoMoney, &KLBuyDaoNoMoney::CloseNoMoneyBuyDaoJuPanel>},
};

constexpr KLMapManager::Route kAddTiLiRoutes[] = {
    {"Btn_CloseNLBC", &onPanel<KLNengLiangBuChong, &KLNengLiangBuChong::CloseNengLiangBuChongPanel>},
    {"Btn_IsCostMoney", &onPanel<KLNengLiangBuChong, &KLNengLiangBuChong::ClickUseMoneyReplayTiLi>},
    {"Btn_BuyMidEnergyPotion", &drinkOrBuy<kMidPotion>},
    {"Btn_BuyEnergyCrucible", &drinkOrBuy<kCrucible>},
};

// Closing and starting are static calls, so they are wrapped in lambdas and run without the
// instance check that onPanel makes.
constexpr KLMapManager::Route kGuanKaRoutes[] = {
    {"Btn_CloseGuanKa", [](eng::Node*) { KLOpenGuanKaPanel::CloseGuanKa(); }},
    {"Btn_StartGame", [](eng::Node*) { KLOpenGuanKaPanel::StartGame(); }},
    {"Btn_SelDaoJu1", &chooseSlot<0>},
    {"Btn_SelDaoJu2", &chooseSlot<1>},
    {"Btn_SelDaoJu3", &chooseSlot<2>},
    {"daojushuoming", &openLevelStartDescriptions},
    {"Btn_CloseDaoJuShuoMing", &onPanel<KLOpenDaoJuShuoMingPanel, &KLOpenDaoJuShuoMingPanel::CloseDaoJuShuoMingPanel>},
};

}  // namespace

void KLMapManager::ClickShanDianBtn(eng::Ref* sender) { dispatch(sender, kShanDianRoutes); }

void KLMapManager::ClickPaySuccBtn(eng::Ref* sender) { dispatch(sender, kPaySuccRoutes); }

void KLMapManager::ClickAddTiLiBtn(eng::Ref* sender) { dispatch(sender, kAddTiLiRoutes); }

// This table has no onMap route, since the level start panel can also stand over a game, where
// there is no map to call.
void KLMapManager::ClickGuanKaBtn(eng::Ref* sender) { dispatch(sender, kGuanKaRoutes); }
