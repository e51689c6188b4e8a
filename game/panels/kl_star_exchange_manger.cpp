/*
 * Shows the player's stars against the current rung of the exchange ladder and pays the rung when
 * it is claimed. Opening reads the star total and the rung into members, and SetStarExchangePanel
 * draws from those members alone, so they must be set before it runs. A claim saves the rung,
 * reads the next one and draws again, which lets the same open panel walk up the ladder. The host
 * scene is told last, once the store and the panel agree.
 */
#include "game/panels/kl_star_exchange_manger.h"

#include "game/panels/panel_widgets.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/timeline.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/panel_hosting.h"

namespace {

// Registers the panel while static objects are initialised, so the map finds it without naming
// this class.
const MapPanelHost kHosted = klpanels::hostPanel(
    MapPanel::StarExchange, klpanels::hosting<KLStarExchangeManger, &KLStarExchangeManger::OpenStarExchangePanel>());

constexpr const char* kLayout = "GameCsd/MainUI_StarExchange.csb";

}  // namespace

KLStarExchangeManger* KLStarExchangeManger::create() { return eng::createWithInit<KLStarExchangeManger>(); }

eng::Node* KLStarExchangeManger::OpenStarExchangePanel() {
  eng::Node* panel = openLayout(kLayout);
  if (!panel) return nullptr;
  if (eng::ui::Timeline* shine = eng::ui::LayoutLoader::createTimeline(kLayout)) {
    panel->runAction(shine);
    shine->gotoFrameAndPlay(0, 45, true);
  }
  m_StarNum = KLBaseDataCenter::GetCurAllStarNum();
  m_Rung = KLBaseDataCenter::GetCurExchangeStarData();
  SetStarExchangePanel();
  klpanels::AddFontShow(eng::ui::seekNodeByName(panel, "Text_8"));
  klpanels::AddFontShow(eng::ui::seekNodeByName(panel, "Text_4"));
  return panel;
}

void KLStarExchangeManger::CloseStarExchangePanel() {
  if (isShown()) closeLayout(0.05f);
}

void KLStarExchangeManger::SetStarExchangePanel() {
  eng::Node* panel = getLayout();
  if (!panel) return;
  // Past the last rung only the stars are left to show: a full bar, no
  // reward and nothing missing.
  const bool finished = m_Rung.needStars < 0;
  auto* bar = panel->getChildByName<eng::ui::LoadingBar*>("LB_GetStar");
  // The division is done in double, as whole numbers would give 0 below a full rung: 5 stars of 20
  // make 25 percent. Surplus stars stop at 100, and the finished case is decided first so that a
  // negative needStars never divides.
  const float percent =
      finished ? 100 : std::min(100, static_cast<int>(static_cast<double>(m_StarNum) / m_Rung.needStars * 100));
  bar->setPercent(percent);
  bar->getChildByName<eng::ui::Text*>("Text_4")->setString(
      finished ? std::to_string(m_StarNum) : std::to_string(m_StarNum) + "/" + std::to_string(m_Rung.needStars));
  eng::Node* missing = panel->getChildByName("Text_NeedStarPrompt");
  missing->setVisible(!finished);
  // Stars beyond the rung would make the difference negative, so it stops at 0; 5 stars of 20 show
  // 15.
  missing->getChildByName<eng::ui::Text*>("Text_6")->setString(
      std::to_string(std::max(m_Rung.needStars - m_StarNum, 0)));
  auto* claim = panel->getChildByName<eng::ui::Button*>("Btn_GetJiangLi");
  claim->setTouchEnabled(canClaim());
  claim->setBright(canClaim());

  auto* picture = panel->getChildByName<eng::ui::ImageView*>("DaoJuImage");
  auto* amount = panel->getChildByName<eng::ui::TextBMFont*>("DaoJuNum");
  picture->setVisible(!finished);
  amount->setVisible(!finished);
  const DaoJuBaseData record = KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(m_Rung.item));
  if (!finished) {
    picture->loadTexture(m_Rung.item + ".png", eng::ui::TextureResType::PLIST);
    picture->setScale(0.6f);
    amount->setString("x" + std::to_string(m_Rung.count));
    // Fitted after the text and only then, because the width being measured is that of the new
    // string.
    klpanels::fitInside(amount, panel->getChildByName("Image_Slot"));
  }
  panel->getChildByName<eng::ui::Text*>("DaoJuIntroduce")->setString(record.description);
}

void KLStarExchangeManger::ClickBtn_GetJiangLi() {
  // Checked again here although the button is disabled below the rung, so a call from elsewhere
  // cannot pay early.
  if (!isShown() || !canClaim()) return;
  // Copied before m_Rung moves on; the flight shown at the end must carry the reward just paid,
  // not the next one.
  const IteamData reward{m_Rung.item, m_Rung.count};
  {
    // The inner block ends the flush before the next rung is read and before anything is shown.
    kldata::OneFlush decided;
    KLBaseDataCenter::SaveStarExchangeIteam(m_Rung);
  }
  m_Rung = KLBaseDataCenter::GetCurExchangeStarData();
  SetStarExchangePanel();
  // Without a host only the display outside this panel is skipped; the reward is already stored.
  if (KLPanelHost* host = KLPanelHost::current()) {
    host->SetGetDaoJuIteam(reward);
    host->SetStarExchangeLabel();
    host->SetMainUIBtnAct();
  }
}
