// Routes of the map's main screen, its menu and its doors.
#include "game/data/stored_int.h"
#include "game/map/kl_map_manager.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_about_us_panel.h"
#include "game/panels/kl_help_panel.h"
#include "game/panels/kl_open_set_panel.h"
#include "game/play/use_android_api.h"

namespace {

// An operation of the live map; nothing when there is none.
template <void (KLMapScene::*Operation)()>
void onMap(eng::Node*) {
  if (KLMapScene* map = KLMapScene::getInstance()) (map->*Operation)();
}

// A level marker: the button's parent is named after its stage.
void openMarker(eng::Node* button) {
  KLMapScene* map = KLMapScene::getInstance();
  if (map && button && button->getParent()) map->OpenGuanKaPanel(kldata::leadingInt(button->getParent()->getName()));
}

void spendStageStamina(eng::Node*) {
  if (KLMapScene* map = KLMapScene::getInstance()) map->ReduceTiLi(5);
}

// An operation of a panel's current instance; nothing when there is none.
template <class Panel, void (Panel::*Operation)()>
void onPanel(eng::Node*) {
  if (Panel* panel = Panel::getInstance()) (panel->*Operation)();
}

constexpr KLMapManager::Route kSomeRoutes[] = {
    {"Btn_Menu", &onMap<&KLMapScene::ClickBtnMenu>},
    {"Btn_BackMusic", &onMap<&KLMapScene::ClickBackMusic>},
    {"Btn_YinXiao", &onMap<&KLMapScene::ClickYinXiao>},
    {"Btn_Set", &onMap<&KLMapScene::OpenSetPanel>},
    {"ReduceTiLi", &spendStageStamina},
    {"Btn_Shop", &onMap<&KLMapScene::OpenShanDianPanel>},
    {"Btn_AddLife", &onMap<&KLMapScene::OpenNengLiangBuChongPanel>},
    {"Btn_OpenGuanKa", &openMarker},
    {"Btn_Sure", [](eng::Node*) { UseAndroidApi::RaVozAvGameExit(); }},
    {"Btn_Cancle", &onMap<&KLMapScene::CloseFeedBackPanel>},
};

constexpr KLMapManager::Route kMenuRoutes[] = {
    {"Btn_CloseSet", &onPanel<KLOpenSetPanel, &KLOpenSetPanel::CloseSetPanel>},
    {"Btn_Feedback", &onMap<&KLMapScene::OpenHelpPanel>},
    {"Btn_AboutUs", &onMap<&KLMapScene::OpenAboutUsPanel>},
    {"Btn_CloseAboutUs", &onPanel<KLAboutUsPanel, &KLAboutUsPanel::CloseAboutUsPanel>},
    {"Btn_CloseHelpPanel", &onPanel<KLHelpPanel, &KLHelpPanel::CloseHelpPanel>},
};

}  // namespace

void KLMapManager::ClickSomeBtn(eng::Ref* sender) { dispatch(sender, kSomeRoutes); }

void KLMapManager::ClickMenuBtn(eng::Ref* sender) { dispatch(sender, kMenuRoutes); }

void KLMapManager::ClickMagicDoorBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }
