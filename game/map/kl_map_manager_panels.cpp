// Routes of the shop, stamina and level start panels.
#include "game/map/kl_map_manager.h"

void KLMapManager::ClickShanDianBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }

void KLMapManager::ClickPaySuccBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }

void KLMapManager::ClickAddTiLiBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }

void KLMapManager::ClickGuanKaBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }
