/*
 * Confirms a purchase that is already stored. KLBuyDaoJuPanel opens it directly with the count and
 * the item name, and refuses to buy again while it is shown, so closing it is what lets the next
 * purchase through.
 */
#include "game/panels/kl_buy_succ_panel.h"

#include "engine/ui/layout_loader.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

namespace {
constexpr const char* kLayout = "GameCsd/MainUI_BuyDaoJuSucc.csb";
constexpr float kClearDelay = 0.03f;
}  // namespace

KLBuySuccPanel* KLBuySuccPanel::create() { return eng::createWithInit<KLBuySuccPanel>(); }

// Opened by the purchase itself, without the pop-in.
const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::BuySucc, {[]() -> eng::Node* { return KLBuySuccPanel::create(); }, nullptr});

eng::Node* KLBuySuccPanel::OpenBuyDaoJuSucc(int count, const std::string& itemName) {
  m_ItemName = itemName;
  eng::Node* panel = openLayout(kLayout);
  if (!panel) return nullptr;
  // Without a name there is no picture file to ask for, so the layout keeps its own.
  if (!itemName.empty()) klpanels::setPicture(panel, "Image_53", itemName + ".png");
  klpanels::setText(panel, "Text_BuyDaoJuNum", std::to_string(count));
  klpanels::styleText(eng::ui::seekNodeByName(panel, "Btn_isPaySucc"), "Text_4");
  return panel;
}

void KLBuySuccPanel::CloseBuySuccPanel() {
  if (isShown()) closeLayout(kClearDelay);
}
