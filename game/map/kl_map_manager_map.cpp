// Routes of the map's main screen, its menu and its doors.
#include "game/data/stored_int.h"
#include "game/map/kl_map_manager.h"
#include "game/map/kl_map_scene.h"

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

constexpr KLMapManager::Route kSomeRoutes[] = {
    {"Btn_Menu", &onMap<&KLMapScene::ClickBtnMenu>},
    {"Btn_BackMusic", &onMap<&KLMapScene::ClickBackMusic>},
    {"Btn_YinXiao", &onMap<&KLMapScene::ClickYinXiao>},
    {"ReduceTiLi", &spendStageStamina},
    {"Btn_OpenGuanKa", &openMarker},
};

}  // namespace

void KLMapManager::ClickSomeBtn(eng::Ref* sender) { dispatch(sender, kSomeRoutes); }

void KLMapManager::ClickMenuBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }

void KLMapManager::ClickMagicDoorBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }
