/*
 * Sells a chosen number of one item for diamonds during a stage. Opening looks up the item's
 * record and keeps it with a count of 1; the plus and minus buttons change the count, and the
 * purchase multiplies it by the record's price. Closing hands control back to the stage through
 * the scene controller, while dismiss leaves the stage as it is. The controller is looked up at
 * each use and may be absent, in which case the panel's own work still completes.
 */
#include "game/play/kl_buy_game_prop_panel.h"

#include <algorithm>

#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/game_constants.h"
#include "game/data/game_switches.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/panel_widgets.h"
#include "game/play/kl_game_scene_panel_manger.h"

using eng::ui::seekNodeByName;

namespace {

constexpr float kPanelY = 255;

// Where the panel opens: above the item's button.
float panelX(const std::string& item) {
  // The x of the panel for the items that have a fixed place; any other item falls through to 240.
  static constexpr struct {
    const char* item;
    float x;
  } kPlaces[] = {{"DaoJu_Hammer", 130}, {"CrossBomb", 217}, {"Lollipop", 304}, {"AddFiveStep", 391}};
  for (const auto& place : kPlaces)
    if (item == place.item) return place.x;
  return 240;
}

void setText(eng::Node* root, const char* name, const std::string& text) {
  if (auto* label = seekNodeByName<eng::ui::Text>(root, name)) label->setString(text);
}

}  // namespace

KLBuyGamePropPanel* KLBuyGamePropPanel::create() { return eng::createWithInit<KLBuyGamePropPanel>(); }

eng::Node* KLBuyGamePropPanel::OpenBuyGamePropPanel(const std::string& item) {
  const DaoJuBaseData record = KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(item));
  // Refused before the layout is opened, so an unknown item leaves no panel or mask behind. A
  // price of 0 is accepted; only a negative one means the item is not for sale here.
  if (record.name.empty() || record.diamondPrice < 0) return nullptr;
  eng::Node* panel = openLayout("GameCsd/MainUI_Goumai2.csb");
  if (!panel) return nullptr;
  m_Item = record;
  // Each opening starts from one again, whatever count the last purchase ended with.
  m_Count = 1;
  panel->setPosition(panelX(item), kPanelY);
  // A touch on the mask outside the panel counts as closing it, so the stage resumes that way too.
  if (auto* outside = getMask() ? getMask()->getChildByName<eng::ui::Widget*>("Image_1") : nullptr)
    outside->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
      if (type != eng::ui::TouchEventType::ENDED || !kldata::CanClickBtn) return;
      KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
      CloseBuyGamePropPanel();
    });
  setText(panel, "PropName", m_Item.title);
  setText(panel, "iteamIntroduce", m_Item.description);
  if (auto* picture = seekNodeByName<eng::ui::ImageView>(panel, "IteamImag"))
    picture->loadTexture(m_Item.name + ".png", eng::ui::TextureResType::PLIST);
  SetCurZuanShiNum();
  showCount();
  for (const char* name : {"PropName", "ZuanShiNum", "IteamNum", "buyPropNeedMoney"})
    klpanels::AddFontShow(seekNodeByName(panel, name));
  return panel;
}

// The count stays between 1 and kMaxPurchaseCount; a press at either end just shows the same
// number again.
void KLBuyGamePropPanel::AddPropNum() {
  m_Count = std::min(m_Count + 1, kMaxPurchaseCount);
  showCount();
}

void KLBuyGamePropPanel::ReducePropNum() {
  m_Count = std::max(m_Count - 1, 1);
  showCount();
}

void KLBuyGamePropPanel::BuyProp() {
  if (!isShown()) return;
  const int total = m_Count * m_Item.diamondPrice;
  // Having exactly the total is enough: 3 items at 20 need 60 diamonds, so 60 buys them and 59
  // opens the other panel. Nothing has been written at this point.
  if (KLBaseDataCenter::getZuanShiNum() < total) {
    if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance) controller->OpenBuyDaoNoMoney();
    return;
  }
  {
    // Payment and item belong to one flush, so the block must hold both calls; splitting them
    // could save one without the other.
    kldata::OneFlush together;
    KLBaseDataCenter::setZuanShiNum(total, false);
    KLBaseDataCenter::SaveDaoJu(m_Item.name, m_Count, true);
  }
  // The name is copied so that the notice after the close does not lean on the panel's own record.
  // Closing comes first: the stage is told to run before it hears of the purchase.
  const std::string bought = m_Item.name;
  CloseBuyGamePropPanel();
  if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance) controller->onPropBought(bought);
}

void KLBuyGamePropPanel::CloseBuyGamePropPanel() {
  // Keeps RunGame from being called for a panel that was not open.
  if (!isShown()) return;
  dismiss();
  if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance) controller->RunGame();
}

void KLBuyGamePropPanel::dismiss() {
  if (isShown()) closeLayout(0.05f);
}

void KLBuyGamePropPanel::SetCurZuanShiNum() {
  setText(getLayout(), "ZuanShiNum", std::to_string(KLBaseDataCenter::getZuanShiNum()));
}

void KLBuyGamePropPanel::showCount() {
  setText(getLayout(), "IteamNum", std::to_string(m_Count));
  setText(getLayout(), "buyPropNeedMoney", std::to_string(m_Count * m_Item.diamondPrice));
}
