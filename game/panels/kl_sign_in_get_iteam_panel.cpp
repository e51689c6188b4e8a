/*
 * Shows up to kMaxItems rewards and, when closed, has the host show them arriving. Crediting is a
 * separate step that the claiming code runs before the panel opens; neither opening nor closing
 * stores anything here. The open copies the rewards into the panel, the drawing step fills the
 * layout from that copy, and the close hands the same copy to the host.
 */
#include "game/panels/kl_sign_in_get_iteam_panel.h"

#include "game/panels/panel_widgets.h"

#include <algorithm>
#include <string>

#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_press.h"

namespace {

const MapPanelHost kHosted = klpanels::hostPanel(
    MapPanel::SignGetIteam,
    {[]() -> eng::Node* { return KLSignInGetIteamPanel::create(); },
     [](const MapPanelRequest& request) -> eng::Node* {
       KLSignInGetIteamPanel* panel = KLSignInGetIteamPanel::getInstance();
       // The count comes from the request's own list, and without a live panel the answer is null.
       return panel ? panel->OpenSignInGetIteamPanel(static_cast<int>(request.items.size()), request.items) : nullptr;
     }});

bool isCurrency(const std::string& name) { return name == kStaminaId || name == kDiamondId || name == kGoldId; }

bool worthShowing(const IteamData& item) { return !item.name.empty() && item.count != 0; }

}  // namespace

KLSignInGetIteamPanel* KLSignInGetIteamPanel::create() { return eng::createWithInit<KLSignInGetIteamPanel>(); }

// Each currency has its own setter; any other name is stored as an item. Entries with an empty
// name or a zero count are skipped.
void KLSignInGetIteamPanel::CreditIteams(const std::vector<IteamData>& items) {
  for (const IteamData& item : items) {
    if (!worthShowing(item)) continue;
    if (item.name == kStaminaId)
      KLBaseDataCenter::setLifeCurValue(item.count, true);
    else if (item.name == kDiamondId)
      KLBaseDataCenter::setZuanShiNum(item.count, true);
    else if (item.name == kGoldId)
      KLBaseDataCenter::setJinBiNum(item.count, true);
    else
      KLBaseDataCenter::SaveDaoJu(item.name, item.count, true);
  }
}

eng::Node* KLSignInGetIteamPanel::OpenSignInGetIteamPanel(int count, const std::vector<IteamData>& items) {
  // The smallest limit wins: a count of 1 with two items shows one. An empty list or a count below
  // 1 returns before openLayout, so a layout already open stays as it is.
  const int shown = std::min({count, kMaxItems, static_cast<int>(items.size())});
  if (shown < 1) return nullptr;
  eng::Node* panel = openLayout("GameCsd/MainUI_SignInGetIteamPanel.csb");
  if (!panel) return nullptr;
  m_Count = shown;
  // Clears entries from an earlier opening: one reward after two leaves no old second entry
  // behind.
  m_Items = {};
  std::copy_n(items.begin(), m_Count, m_Items.begin());
  auto* close = panel->getChildByName<eng::ui::Widget*>("Btn_CloseSignInGetIteam");
  close->addTouchEventListener(
      [this](eng::Ref* sender, eng::ui::TouchEventType type) { CloseSignInGetIteamPanel(sender, type); });
  SetSignGetIteamPanel();
  klpanels::AddFontShow(close->getChildByName("Text_52"));
  return panel;
}

void KLSignInGetIteamPanel::SetSignGetIteamPanel() {
  eng::Node* panel = getLayout();
  // These moves need no undoing for a later pair, since every open loads a fresh layout.
  if (m_Count == 1) {
    // One reward stands in the middle.
    panel->getChildByName("GetIteamImage2")->setVisible(false);
    panel->getChildByName("Image_155_Copy")->setVisible(false);
    panel->getChildByName("IteamNum2")->setVisible(false);
    panel->getChildByName("GetIteamImage1")->setPosition(0, -10);
    panel->getChildByName("Image_155")->setPosition(0, -10);
    panel->getChildByName("IteamNum1")->setPosition(55, -50);
  }
  for (int k = 0; k < m_Count; ++k) {
    const IteamData& item = m_Items[k];
    const std::string n = std::to_string(k + 1);
    auto* picture = panel->getChildByName<eng::ui::ImageView*>("GetIteamImage" + n);
    picture->loadTexture(item.name + ".png", eng::ui::TextureResType::PLIST);
    if (item.name == kGoldId) picture->setScale(1.0f);
    eng::Node* amount = panel->getChildByName("IteamNum" + n);
    klpanels::setText(panel, "IteamNum" + n, "x" + std::to_string(item.count));
    // The pictures and amounts are numbered from 1, but the frames are not: the second one is
    // Image_155_Copy.
    klpanels::fitInside(amount, panel->getChildByName(k == 0 ? "Image_155" : "Image_155_Copy"));
  }
}

void KLSignInGetIteamPanel::CloseSignInGetIteamPanel(eng::Ref*, eng::ui::TouchEventType type) {
  if (!klpanels::isPress(type) || !isShown()) return;
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  closeLayout(0.03f);
  // The rewards are held by the panel, not the layout, so they outlast the close. As the layout is
  // now hidden, a second touch cannot send them again.
  KLPanelHost* host = KLPanelHost::current();
  if (!host) return;
  // Credited at the claim already: these only show it.
  for (int k = 0; k < m_Count; ++k) {
    const IteamData& item = m_Items[k];
    if (!worthShowing(item)) continue;
    // Rewards go to the host one at a time, a currency as a list of one with a count of 1.
    if (isCurrency(item.name))
      host->SetGameOverGetIteam(1, {item});
    else
      host->SetGetDaoJuIteam(item);
  }
}
