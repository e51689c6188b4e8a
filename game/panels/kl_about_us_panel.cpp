#include "game/panels/kl_about_us_panel.h"

#include "game/map/kl_map_scene.h"

namespace {
constexpr const char* kLayout = "GameCsd/MainUI_AboutUs.csb";
constexpr float kClearDelay = 0.03f;
}  // namespace

KLAboutUsPanel* KLAboutUsPanel::create() { return eng::createWithInit<KLAboutUsPanel>(); }

const MapPanelHost kHosted =
    KLMapScene::hostPanel(MapPanel::AboutUs, {[]() -> eng::Node* { return KLAboutUsPanel::create(); },
                                              [](const MapPanelRequest&) {
                                                KLAboutUsPanel* panel = KLAboutUsPanel::getInstance();
                                                return panel ? panel->OpenAboutUsPanel() : nullptr;
                                              }});

eng::Node* KLAboutUsPanel::OpenAboutUsPanel() { return openLayout(kLayout); }

void KLAboutUsPanel::CloseAboutUsPanel() {
  if (isShown()) closeLayout(kClearDelay);
}
