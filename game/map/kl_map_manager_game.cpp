// Routes of the game scene and its panels.
#include "game/map/kl_map_manager.h"

void KLMapManager::ClickGameBtn(eng::Ref* sender) { dispatch(sender, nullptr, 0); }
