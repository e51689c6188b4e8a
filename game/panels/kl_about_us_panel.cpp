/*
 * Ties the about layout to the map's panel hosting: static registration says how MapPanel::AboutUs
 * is created and opened, and closing acts only while the layout is shown.
 */
#include "game/panels/kl_about_us_panel.h"

#include "game/panels/panel_hosting.h"

namespace {
constexpr const char* kLayout = "GameCsd/MainUI_AboutUs.csb";
constexpr float kClearDelay = 0.03f;
}  // namespace

KLAboutUsPanel* KLAboutUsPanel::create() { return eng::createWithInit<KLAboutUsPanel>(); }

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::AboutUs, klpanels::hosting<KLAboutUsPanel, &KLAboutUsPanel::OpenAboutUsPanel>());

eng::Node* KLAboutUsPanel::OpenAboutUsPanel() { return openLayout(kLayout); }

void KLAboutUsPanel::CloseAboutUsPanel() {
  if (isShown()) closeLayout(kClearDelay);
}
