/*
 * Shows and removes one fixed layout, and registers with the panel hosting how the panel is made
 * and opened.
 */
#include "game/panels/kl_feed_back_panel.h"

#include "game/panels/panel_hosting.h"

namespace {
constexpr const char* kLayout = "GameCsd/MainUI_Feedback.csb";
constexpr float kClearDelay = 0.03f;
}  // namespace

KLFeedBackPanel* KLFeedBackPanel::create() { return eng::createWithInit<KLFeedBackPanel>(); }

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::FeedBack, klpanels::hosting<KLFeedBackPanel, &KLFeedBackPanel::OpenFeedBackPanel>());

eng::Node* KLFeedBackPanel::OpenFeedBackPanel() { return openLayout(kLayout); }

void KLFeedBackPanel::CloseFeedBackPanel() {
  // Closing an already closed panel does nothing.
  if (isShown()) closeLayout(kClearDelay);
}
