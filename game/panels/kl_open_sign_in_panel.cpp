/*
 * Shows a seven-day reward calendar and pays out the day that is due. Opening reads the calendar
 * record into a copy, wires the two buttons and draws the slots from that copy. A claim reads the
 * record again, credits the reward and advances the calendar inside one flush scope, then reads
 * and draws once more before the host shows the reward.
 */
#include "game/panels/kl_open_sign_in_panel.h"

#include "game/panels/panel_widgets.h"

#include <string>

#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/data/save_store.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/kl_sign_in_get_iteam_panel.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_press.h"

namespace {

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::SignIn, klpanels::hosting<KLOpenSignInPanel, &KLOpenSignInPanel::OpenSignInPanel>());

// The coin, larger than the other rewards' pictures, still leaves its day's box a margin.
constexpr float kGoldScale = 0.8f;

}  // namespace

KLOpenSignInPanel* KLOpenSignInPanel::create() { return eng::createWithInit<KLOpenSignInPanel>(); }

eng::Node* KLOpenSignInPanel::OpenSignInPanel() {
  eng::Node* panel = openLayout("GameCsd/MainUI_SignIn.csb");
  if (!panel) return nullptr;
  m_SignIn = KLBaseDataCenter::GetSignInIteam();
  panel->getChildByName<eng::ui::Widget*>("Btn_SignIn")
      ->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { SignIn(sender, type); });
  panel->getChildByName<eng::ui::Widget*>("Btn_CloseSignInPanel")
      ->addTouchEventListener(
          [this](eng::Ref* sender, eng::ui::TouchEventType type) { CloseSignInPanel(sender, type); });
  SetSignPanel(0);
  klpanels::SetTextShow(panel);
  return panel;
}

// With position 3 stored, slots 1 to 3 show as claimed. Position 0 is ambiguous: it gives 7 if
// today is signed and 0 if it is not.
int KLOpenSignInPanel::claimedDays() const {
  // Once signed, the stored position is the next day's reward: 0 after day seven.
  if (m_SignIn.signedToday && m_SignIn.signInNum == 0) return kSignInDays;
  return m_SignIn.signInNum;
}

// Draws from m_SignIn alone, so callers refresh that copy first when the stored calendar may have
// changed.
void KLOpenSignInPanel::SetSignPanel(float) {
  eng::Node* panel = getLayout();
  if (!panel) return;
  auto* button = panel->getChildByName<eng::ui::Button*>("Btn_SignIn");
  button->setTouchEnabled(!m_SignIn.signedToday);
  button->setBright(!m_SignIn.signedToday);
  eng::Node* days = panel->getChildByName("SignInScroll");
  const int claimed = claimedDays();
  for (int d = 1; d <= kSignInDays; ++d) {
    eng::Node* slot = days->getChildByName("SignIn_" + std::to_string(d));
    // Slots are named from 1 but rewards are indexed from 0: SignIn_7 shows items[6].
    const IteamData& item = m_SignIn.items[d - 1];
    slot->getChildByName<eng::ui::Text*>("Text_1")->setString(KLStringManger::GetDiJiTianString(d));
    auto* picture = slot->getChildByName<eng::ui::ImageView*>("DaoJuImage");
    picture->loadTexture(item.name + ".png", eng::ui::TextureResType::PLIST);
    if (item.name == kGoldId) picture->setScale(kGoldScale);
    auto* amount = slot->getChildByName<eng::ui::TextBMFont*>("BitmapFontLabel_1");
    amount->setString("x" + std::to_string(item.count));
    // The fit comes after the text is set, because the label's width depends on the count.
    klpanels::fitInside(amount, slot->getChildByName("Image_Iteam"));
    slot->getChildByName<eng::ui::ImageView*>("Image_Iteam")
        ->loadTexture(d <= claimed ? "F_normal_fangxing2.png" : "F_normal_fangxing3.png",
                      eng::ui::TextureResType::PLIST);
  }
}

void KLOpenSignInPanel::SignIn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!klpanels::isPress(type) || !isShown()) return;
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  // The calendar as it is now: past midnight the copy taken at the open is
  // another day's.
  m_SignIn = KLBaseDataCenter::GetSignInIteam();
  if (m_SignIn.signedToday) {
    SetSignPanel(0);
    return;
  }
  // A copy, because m_SignIn is overwritten below while the reward is still needed for the host.
  // The position is zero-based: 2 pays the third day.
  const IteamData reward = m_SignIn.items[m_SignIn.signInNum];
  {
    // The braces end this scope before the calendar is read back and the host is told.
    kldata::OneFlush decided;
    KLSignInGetIteamPanel::CreditIteams({reward});
    KLBaseDataCenter::SignIn();
  }
  m_SignIn = KLBaseDataCenter::GetSignInIteam();
  SetSignPanel(0);
  if (KLPanelHost* host = KLPanelHost::current()) {
    host->SetMainUIBtnAct();
    host->OpenSignGetIteamInPanel(1, {reward});
  }
}

void KLOpenSignInPanel::CloseSignInPanel(eng::Ref*, eng::ui::TouchEventType type) {
  if (!klpanels::isPress(type) || !isShown()) return;
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  // This hides the layout at once, so another touch before the clear fails the isShown test.
  closeLayout(0.03f);
}
