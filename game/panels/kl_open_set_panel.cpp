/*
 * Opens and hides the map's settings layout through the base panel's life cycle, and registers the
 * class under MapPanel::Set.
 */
#include "game/panels/kl_open_set_panel.h"

#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

namespace {
constexpr const char* kLayout = "GameCsd/MainUI_Set.csb";
constexpr float kClearDelay = 0.03f;
}  // namespace

KLOpenSetPanel* KLOpenSetPanel::create() { return eng::createWithInit<KLOpenSetPanel>(); }

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::Set, klpanels::hosting<KLOpenSetPanel, &KLOpenSetPanel::OpenSetPanel>());

eng::Node* KLOpenSetPanel::OpenSetPanel() {
  eng::Node* panel = openLayout(kLayout);
  klpanels::SetTextShow(panel);
  return panel;
}

void KLOpenSetPanel::CloseSetPanel() {
  // A close already pending is left alone, since its hidden layout no longer counts as shown.
  if (isShown()) closeLayout(kClearDelay);
}
