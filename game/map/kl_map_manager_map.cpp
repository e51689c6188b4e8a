// Routes of the map's main screen, its menu and its doors.
#include "game/map/kl_map_manager.h"

void KLMapManager::ClickSomeBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }

void KLMapManager::ClickMenuBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }

void KLMapManager::ClickMagicDoorBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }
