/*
 * Shows and removes one fixed layout of help texts, registered with the panel hosting together
 * with its open method.
 */
#include "game/panels/kl_help_panel.h"

#include "game/panels/panel_hosting.h"

namespace {
constexpr const char* kLayout = "GameCsd/MainUI_Bangzhu.csb";
constexpr float kClearDelay = 0.03f;
}  // namespace

KLHelpPanel* KLHelpPanel::create() { return eng::createWithInit<KLHelpPanel>(); }

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::Help, klpanels::hosting<KLHelpPanel, &KLHelpPanel::OpenHelpPanel>());

eng::Node* KLHelpPanel::OpenHelpPanel() { return openLayout(kLayout); }

void KLHelpPanel::CloseHelpPanel() {
  // A repeated close ends here without touching the layout.
  if (isShown()) closeLayout(kClearDelay);
}
