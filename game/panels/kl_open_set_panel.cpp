#include "game/panels/kl_open_set_panel.h"

#include "game/map/kl_map_scene.h"
#include "game/panels/panel_hosting.h"

namespace {
constexpr const char* kLayout = "GameCsd/MainUI_Set.csb";
constexpr float kClearDelay = 0.03f;
}  // namespace

KLOpenSetPanel* KLOpenSetPanel::create() { return eng::createWithInit<KLOpenSetPanel>(); }

const MapPanelHost kHosted =
    KLMapScene::hostPanel(MapPanel::Set, klpanels::hosting<KLOpenSetPanel, &KLOpenSetPanel::OpenSetPanel>());

eng::Node* KLOpenSetPanel::OpenSetPanel() {
  eng::Node* panel = openLayout(kLayout);
  KLMapScene::SetTextShow(panel);
  return panel;
}

void KLOpenSetPanel::CloseSetPanel() {
  if (isShown()) closeLayout(kClearDelay);
}
