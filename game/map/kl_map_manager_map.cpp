// Routes of the map's main screen, its menu and its doors.
#include "game/data/kl_base_data_center.h"
#include "game/data/stored_int.h"
#include "game/map/kl_map_manager.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_about_us_panel.h"
#include "game/panels/kl_help_panel.h"
#include "game/panels/kl_magic_door.h"
#include "game/panels/kl_open_my_back_packge_panel.h"
#include "game/panels/kl_open_set_panel.h"
#include "game/panels/kl_star_exchange_manger.h"
#include "game/play/kl_game_teach.h"
#include "game/play/use_android_api.h"

namespace {

// An operation of the live map; nothing when there is none.
template <void (KLMapScene::*Operation)()>
void onMap(eng::Node*) {
  // The handler gets only the pressed node, so the operation is bound as a template argument. The
  // map is looked up on each press instead of being stored, because CallBackStartGame gives the
  // map up when a stage starts.
  if (KLMapScene* map = KLMapScene::getInstance()) (map->*Operation)();
}

// A level marker: the button's parent is named after its stage.
void openMarker(eng::Node* button) {
  KLMapScene* map = KLMapScene::getInstance();
  // KLMapScene::marker finds these nodes by their plain stage number, so the button under node
  // "12" asks for stage 12. No range check is needed here: OpenGuanKaPanel refuses a stage below 1
  // or beyond playableStage().
  if (map && button && button->getParent()) map->OpenGuanKaPanel(kldata::leadingInt(button->getParent()->getName()));
}

// An operation of a panel's current instance; nothing when there is none.
template <class Panel, void (Panel::*Operation)()>
void onPanel(eng::Node*) {
  if (Panel* panel = Panel::getInstance()) (panel->*Operation)();
}

void spendStageStamina(eng::Node*) {
  // ReduceTiLi takes an amount, which onMap cannot pass on, so this route has its own function.
  if (KLMapScene* map = KLMapScene::getInstance()) map->ReduceTiLi(kStageStaminaCost);
}

// The names are keys shared with the layouts, odd spellings such as Btn_UseIteam and Btn_Cancle
// included. Renaming one here alone would cut its button off from the handler.
constexpr KLMapManager::Route kSomeRoutes[] = {
    {"Btn_Menu", &onMap<&KLMapScene::ClickBtnMenu>},
    {"Btn_BackMusic", &onMap<&KLMapScene::ClickBackMusic>},
    {"Btn_YinXiao", &onMap<&KLMapScene::ClickYinXiao>},
    {"Btn_Backpack", &onMap<&KLMapScene::OpenMyBackPackgePanel>},
    {"Btn_Set", &onMap<&KLMapScene::OpenSetPanel>},
    {"Btn_Task", &onMap<&KLMapScene::OpenDayTaskPanel>},
    {"ReduceTiLi", &spendStageStamina},
    {"Btn_StarExchange", &onMap<&KLMapScene::ClickBtnStarExchange>},
    {"Btn_CloseStarExchange", &onPanel<KLStarExchangeManger, &KLStarExchangeManger::CloseStarExchangePanel>},
    {"Btn_GetJiangLi", &onPanel<KLStarExchangeManger, &KLStarExchangeManger::ClickBtn_GetJiangLi>},
    {"Btn_Shop", &onMap<&KLMapScene::OpenShanDianPanel>},
    {"Btn_AddLife", &onMap<&KLMapScene::OpenNengLiangBuChongPanel>},
    {"Btn_OpenGuanKa", &openMarker},
    {"Btn_MainSignIn", &onMap<&KLMapScene::OpenSignInPanel>},
    {"Btn_UseIteam", &onPanel<KLOpenMyBackPackgePanel, &KLOpenMyBackPackgePanel::ClickUsEIteamAddTiLi>},
    {"Btn_Sure", [](eng::Node*) { UseAndroidApi::RaVozAvGameExit(); }},
    {"Btn_Cancle", &onMap<&KLMapScene::CloseFeedBackPanel>},
};

// Btn_Feedback opens the help panel. The feedback panel is a different one, which the map opens
// from the back key.
constexpr KLMapManager::Route kMenuRoutes[] = {
    {"Btn_CloseMyBackPack", &onPanel<KLOpenMyBackPackgePanel, &KLOpenMyBackPackgePanel::CloseMyBackPackgePanel>},
    {"Btn_CloseSet", &onPanel<KLOpenSetPanel, &KLOpenSetPanel::CloseSetPanel>},
    {"Btn_Feedback", &onMap<&KLMapScene::OpenHelpPanel>},
    {"Btn_AboutUs", &onMap<&KLMapScene::OpenAboutUsPanel>},
    {"Btn_CloseAboutUs", &onPanel<KLAboutUsPanel, &KLAboutUsPanel::CloseAboutUsPanel>},
    {"Btn_CloseHelpPanel", &onPanel<KLHelpPanel, &KLHelpPanel::CloseHelpPanel>},
};

// SetMagicIsCanClick leaves only the door at doorIndex touchable, so OpenMagicDoorPanel needs no
// door number from the pressed node.
constexpr KLMapManager::Route kMagicDoorRoutes[] = {
    {"OpenMagicDoorPanel", &onMap<&KLMapScene::OpenMagicDoorPanel>},
    {"Btn_CloseMagicDoor", &onPanel<KLMagicDoor, &KLMagicDoor::CloseMagicDoorPanel>},
    {"Btn_SureUnlock", &onPanel<KLMagicDoor, &KLMagicDoor::CostJinBiUnlock>},
};

// While the daily-task tutorial holds the map, its task button still opens
// the task panel, which ends the tutorial; the route plays no click.
void taskButtonDuringTutorial(eng::Ref* sender) {
  auto* widget = dynamic_cast<eng::Node*>(sender);
  KLMapScene* map = KLMapScene::getInstance();
  if (!widget || widget->getName() != "Btn_Task" || !map || !map->getTeachLayer()) return;
  // Clicks are also off for the first second after the map is built, so a blocked click alone does
  // not prove that the tutorial is due.
  if (!KLBaseDataCenter::isXinShouTaskGameTeach()) return;
  map->OpenDayTaskPanel();
  KLGameTeach::GotoNextGameTeachBtn(TeachEvent::TaskButton);
}

}  // namespace

void KLMapManager::ClickSomeBtn(eng::Ref* sender) {
  if (!kldata::CanClickBtn) {
    taskButtonDuringTutorial(sender);
    // Without this return a tutorial press would reach the table too, where Btn_Task opens the
    // same panel a second time.
    return;
  }
  dispatch(sender, kSomeRoutes);
}

// Btn_Task has a row in kSomeRoutes alone, so the tutorial detour is not needed for this table.
void KLMapManager::ClickMenuBtn(eng::Ref* sender) { dispatch(sender, kMenuRoutes); }

void KLMapManager::ClickMagicDoorBtn(eng::Ref* sender) { dispatch(sender, kMagicDoorRoutes); }
