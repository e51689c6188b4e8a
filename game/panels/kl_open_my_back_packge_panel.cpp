#include "game/panels/kl_open_my_back_packge_panel.h"

#include "game/panels/panel_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_press.h"

namespace {

constexpr float kGridMiddleX = 21;

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::MyBackPackge,
                        klpanels::hosting<KLOpenMyBackPackgePanel, &KLOpenMyBackPackgePanel::OpenMyBackPackgePanel>());

constexpr int kCatalogueSize = 11;
constexpr int kColumns = 3;
// Grid items are tagged from here, by slot.
constexpr int kSlotTag = 1000;

}  // namespace

KLOpenMyBackPackgePanel* KLOpenMyBackPackgePanel::create() { return eng::createWithInit<KLOpenMyBackPackgePanel>(); }

bool KLOpenMyBackPackgePanel::init() {
  if (!KLPanel::init()) return false;
  selectNone();
  return true;
}

void KLOpenMyBackPackgePanel::selectNone() {
  m_SelectedSlot = -1;
  m_SelectedName.clear();
}

eng::Node* KLOpenMyBackPackgePanel::OpenMyBackPackgePanel() {
  m_Bubble = nullptr;
  eng::Node* panel = openLayout("GameCsd/MainUI_MyBackPack.csb");
  if (!panel) return nullptr;
  // The grid (and the bubble's places beside it) stands around x = 21 of the layout: the
  // layout moves left as much, so that the panel stands in the middle of the screen.
  panel->setPositionX(panel->getPositionX() - kGridMiddleX);
  m_FullNotice = panel->getChildByName<eng::ui::Text*>("CurTiLiPromet");
  m_FullNotice->setPosition(0, 0);
  m_FullNotice->setVisible(false);
  m_Bubble = eng::ui::LayoutLoader::createNode("GameCsd/Node_MyBackPackPromt.csb");
  if (m_Bubble) {
    m_Bubble->setVisible(false);
    panel->addChild(m_Bubble, m_FullNotice->getLocalZOrder() + 1);
    klpanels::SetBtnPressAnimation(m_Bubble);
    // The notice floats over the bubble, not behind it.
    klpanels::styleNotice(m_FullNotice);
  }
  selectNone();
  SetMyPackagePanel();
  return panel;
}

void KLOpenMyBackPackgePanel::CloseMyBackPackgePanel() {
  if (isShown()) closeLayout(0.03f);
}

void KLOpenMyBackPackgePanel::SetMyPackagePanel() {
  eng::Node* panel = getLayout();
  if (!panel) return;
  for (int slot = 0; eng::Node* placed = panel->getChildByTag(kSlotTag + slot); ++slot)
    panel->removeChild(placed, true);
  int slot = 0;
  for (int id = 0; id < kCatalogueSize; ++id) {
    const DaoJuBaseData record = KLBaseDataCenter::GetDaoJuBaseData(id);
    const int count = KLBaseDataCenter::getDaoJuNum(record.name);
    if (count > 0) SetMyBackPackgeIteam(record, count, slot++);
  }
  if (slot == 0 && m_Bubble) m_Bubble->setVisible(false);
}

void KLOpenMyBackPackgePanel::SetMyBackPackgeIteam(const DaoJuBaseData& record, int count, int slot) {
  eng::Node* panel = getLayout();
  eng::Node* place = panel ? panel->getChildByName("gezi" + std::to_string(slot + 1)) : nullptr;
  if (!place) return;  // more items than places on the grid
  eng::Node* item = eng::ui::LayoutLoader::createNode("GameCsd/Node_Iteam.csb");
  if (!item) return;
  item->setPosition(place->getPosition());
  item->setName(record.name);
  item->setTag(kSlotTag + slot);
  panel->addChild(item);
  auto* picture = item->getChildByName<eng::ui::ImageView*>("DaoJuImage");
  picture->loadTexture(record.name + ".png", eng::ui::TextureResType::PLIST);
  picture->setScale(0.6f);
  picture->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { ClickIteam(sender, type); });
  item->getChildByName<eng::ui::TextBMFont*>("BitmapFontLabel_2")->setString("x" + std::to_string(count));
}

void KLOpenMyBackPackgePanel::ClickIteam(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!klpanels::isPress(type) || !isShown() || !m_Bubble) return;
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  auto* picture = dynamic_cast<eng::Node*>(sender);
  // A tap while the bubble shows only closes it.
  if (m_SelectedSlot >= 0 || !picture || !picture->getParent()) {
    selectNone();
    m_Bubble->setVisible(false);
    return;
  }
  eng::Node* item = picture->getParent();
  m_SelectedName = item->getName();
  m_SelectedSlot = item->getTag() - kSlotTag;
  const int column = m_SelectedSlot % kColumns;
  m_Bubble->setPosition(column == 1 ? 131 : 21, 110 - 123 * (m_SelectedSlot / kColumns));
  // In the last column the bubble points the other way.
  m_Bubble->getChildByName("Image_1")->setRotationSkewY(column == 2 ? 180 : 0);
  const DaoJuBaseData record = KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(m_SelectedName));
  m_Bubble->getChildByName<eng::ui::Text*>("Text_IteamName")->setString(record.title);
  m_Bubble->getChildByName<eng::ui::Text*>("Text_IteamJieShao")->setString(record.description);
  m_Bubble->getChildByName("Btn_UseIteam")->setVisible(KLBaseDataCenter::isCanAddTiLi(m_SelectedName));
  m_Bubble->setVisible(true);
}

void KLOpenMyBackPackgePanel::ClickUsEIteamAddTiLi() {
  if (!isShown() || !KLBaseDataCenter::isCanAddTiLi(m_SelectedName)) return;
  if (KLBaseDataCenter::getDaoJuNum(m_SelectedName) <= 0) return;
  const int before = KLBaseDataCenter::getLifeCurValue();
  if (before >= kStaminaCap) {
    KLBaseDataCenter::PlayPrometAni(m_FullNotice, {0, 50}, 80);
    return;
  }
  {
    kldata::OneFlush decided;
    KLBaseDataCenter::SaveDaoJu(m_SelectedName, 1, false);
    KLBaseDataCenter::setLifeCurValue(KLBaseDataCenter::GetTiLiPoints(m_SelectedName), true);
  }
  // The points the bar took (it stops at full) fly to the header.
  if (KLPanelHost* host = KLPanelHost::current())
    host->SetGameOverGetIteam(1, {{kStaminaId, KLBaseDataCenter::getLifeCurValue() - before}});
  SetMyPackagePanel();
  // The bubble stays while any is left; the selection stays either way, so
  // the next tap on an item only clears it.
  if (KLBaseDataCenter::getDaoJuNum(m_SelectedName) <= 0) m_Bubble->setVisible(false);
}
