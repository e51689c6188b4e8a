/*
 * Shows a fixed notice and changes nothing in the store. Static registration makes it available to
 * the map's panel hosting, and opening only loads the layout and styles the label on its close
 * button.
 */
#include "game/panels/kl_buy_dao_no_money.h"

#include "engine/ui/layout_loader.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

namespace {
constexpr const char* kLayout = "GameCsd/MainUI_BuyDaoJuNoMoney.csb";
constexpr float kClearDelay = 0.03f;
}  // namespace

KLBuyDaoNoMoney* KLBuyDaoNoMoney::create() { return eng::createWithInit<KLBuyDaoNoMoney>(); }

const MapPanelHost kHosted = klpanels::hostPanel(
    MapPanel::BuyDaoNoMoney, klpanels::hosting<KLBuyDaoNoMoney, &KLBuyDaoNoMoney::OpenNoMoneyBuyDaoJuPanel>());

eng::Node* KLBuyDaoNoMoney::OpenNoMoneyBuyDaoJuPanel() {
  eng::Node* panel = openLayout(kLayout);
  if (!panel) return nullptr;
  klpanels::styleText(eng::ui::seekNodeByName(panel, "Btn_CloseBuyDaoJuIsSuccPanel"), "Text_3");
  return panel;
}

void KLBuyDaoNoMoney::CloseNoMoneyBuyDaoJuPanel() {
  if (isShown()) closeLayout(kClearDelay);
}
