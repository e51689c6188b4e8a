/*
 * Sells one item or value pack for diamonds. Opening looks the key up and refuses rows without a
 * price; SetBuyDaoJuPanel then keeps the key and its record, which the quantity buttons and the
 * purchase work from. The total shown and the total charged are both the record's unit price times
 * m_Count, so a change of the count has to redraw both labels. A purchase is stored first, and
 * only then are the popup, the host's fly-ins and the stamina refill panel told to show it.
 */
#include "game/panels/kl_buy_dao_ju_panel.h"

#include <vector>

#include "engine/services/log.h"
#include "engine/ui/layout_loader.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/panels/kl_buy_succ_panel.h"
#include "game/panels/kl_chao_zhi_li_bao_panel.h"
#include "game/panels/kl_neng_liang_bu_chong.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

using eng::ui::seekNodeByName;

namespace {

constexpr const char* kLayout = "GameCsd/MainUI_Xiaonengliangyaojiguomian.csb";
constexpr float kClearDelay = 0.03f;

}  // namespace

KLBuyDaoJuPanel* KLBuyDaoJuPanel::create() { return eng::createWithInit<KLBuyDaoJuPanel>(); }

// Written out instead of using klpanels::hosting because opening needs the item from the request.
const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::BuyDaoJu, {[]() -> eng::Node* { return KLBuyDaoJuPanel::create(); },
                                             [](const MapPanelRequest& request) {
                                               KLBuyDaoJuPanel* panel = KLBuyDaoJuPanel::getInstance();
                                               return panel ? panel->OpenBuyDaoJuPanel(request.item) : nullptr;
                                             }});

eng::Node* KLBuyDaoJuPanel::OpenBuyDaoJuPanel(const std::string& key) {
  const DaoJuBaseData record = KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(key));
  // A row that costs nothing is not for sale: buying it would pay the player.
  if (record.name.empty() || record.diamondPrice <= 0) {
    eng::log(eng::LogLevel::Warn, "shop", "\"%s\" is not for sale", key.c_str());
    return nullptr;
  }
  eng::Node* panel = openLayout(kLayout);
  if (!panel) return nullptr;
  // The layout has to be open by now, because the fill writes into getLayout().
  SetBuyDaoJuPanel(key);
  klpanels::styleText(seekNodeByName(panel, "Btn_BuyDaoJu"), "Text_143");
  klpanels::styleText(seekNodeByName(panel, "DaoJuNumKuang"), "daoJuNumText");
  return panel;
}

void KLBuyDaoJuPanel::CloseBuyDaoJuPanel() {
  if (isShown()) closeLayout(kClearDelay);
}

void KLBuyDaoJuPanel::SetBuyDaoJuPanel(const std::string& key) {
  m_Key = key;
  m_Record = KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(key));
  eng::Node* panel = getLayout();
  if (!m_Record.badge.empty()) klpanels::setPicture(panel, "Image_294", m_Record.badge);
  // Rows without a badge hide the picture, so one left from another item cannot show.
  klpanels::setShown(panel, "Image_294", !m_Record.badge.empty());
  klpanels::setPicture(panel, "Image_146", m_Record.name + ".png");
  klpanels::setText(panel, "Text_94", m_Record.description);
  // The count starts again at 1 for each key, so a quantity chosen for another item does not carry
  // over.
  m_Count = 1;
  SetBuyDaoJuNum();
  SetBuyDaoJuCostMoney();
}

void KLBuyDaoJuPanel::SetBuyDaoJuNum() { klpanels::setText(getLayout(), "daoJuNumText", std::to_string(m_Count)); }

// At a unit price of 30 and a count of 3 the label reads 90, the same product the purchase
// charges.
void KLBuyDaoJuPanel::SetBuyDaoJuCostMoney() {
  klpanels::setText(getLayout(), "Text_143", std::to_string(m_Record.diamondPrice * m_Count));
}

void KLBuyDaoJuPanel::ClickBtnAddBuyDaoJuNum() {
  if (!isShown() || m_Count >= kMaxPurchaseCount) return;
  ++m_Count;
  SetBuyDaoJuNum();
  SetBuyDaoJuCostMoney();
  KLBaseDataCenter::SetNodeShrinkAni(seekNodeByName(getLayout(), "daoJuNumText"));
}

void KLBuyDaoJuPanel::ClickBtnReduceBuyDaoJuNum() {
  if (!isShown() || m_Count <= 1) return;
  --m_Count;
  SetBuyDaoJuNum();
  SetBuyDaoJuCostMoney();
  KLBaseDataCenter::SetNodeShrinkAni(seekNodeByName(getLayout(), "daoJuNumText"));
}

void KLBuyDaoJuPanel::ClickBuyDaoJuIsSucc() {
  KLBuySuccPanel* popup = KLBuySuccPanel::Instance;
  // The price is checked again here because SetBuyDaoJuPanel can load a record without passing the
  // check made on opening.
  if (!isShown() || m_Record.diamondPrice <= 0 || (popup && popup->isShown())) return;
  KLPanelHost* host = KLPanelHost::current();
  const int cost = m_Record.diamondPrice * m_Count;
  // Having exactly the cost is enough: with a cost of 90, 90 diamonds buy and 89 open the notice.
  if (KLBaseDataCenter::getZuanShiNum() < cost) {
    if (host) host->OpenBuyDaoNoMoney();
    return;
  }
  // What arrives: the item itself, or what the pack holds in its filled slots.
  std::vector<IteamData> bought;
  if (const int kind = KLChaoZhiLiBaoPanel::packKind(m_Key)) {
    // Each filled slot is multiplied by the number of packs: a slot of 2 bought 3 times credits 6.
    for (const IteamData& slot : KLBaseDataCenter::GetCZLBDaoJuIteam(kind).items)
      if (!slot.name.empty() && slot.count > 0) bought.push_back({slot.name, slot.count * m_Count});
  } else {
    bought.push_back({m_Record.name, m_Count});
  }
  {
    // The scope keeps the payment and all credits in one flush and ends before anything is shown.
    // False spends the amount, true adds it.
    kldata::OneFlush together;
    KLBaseDataCenter::setZuanShiNum(cost, false);
    for (const IteamData& item : bought) KLBaseDataCenter::SaveDaoJu(item.name, item.count, true);
  }
  if (popup) popup->OpenBuyDaoJuSucc(m_Count, m_Record.name);
  if (host) {
    // The picture of what was bought flies once for each thing it brought.
    for (std::size_t i = 0; i < bought.size(); ++i) host->SetGetDaoJuIteam({m_Record.name, m_Count});
    // The amount is negative because diamonds leave; they were already taken from the store above,
    // so this only shows the payment.
    host->SetGameOverGetIteam(1, {{kDiamondId, -cost}});
  }
  // The refill panel may stand below this one, and its item data has just changed.
  if (KLNengLiangBuChong* refill = KLNengLiangBuChong::Instance) refill->SetBuyDaoJuData();
}
