/*
 * Shows the two value packs side by side and sends a tap on either to the purchase panel. One
 * index links everything: position p in the key and block tables is pack kind p + 1 in the data
 * tables. Filling reads each pack's record for title and price and its contents for the slots, and
 * adds up what the items would cost singly. The buy button finds its pack the other way round,
 * from the name of the block it sits in.
 */
#include "game/panels/kl_chao_zhi_li_bao_panel.h"

#include "engine/ui/layout_loader.h"
#include "game/data/game_constants.h"
#include "game/data/game_switches.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

using eng::ui::seekNodeByName;

// The order matters: the position gives the pack kind and must match kPackBlocks, or a block would
// show one pack and sell the other.
const char* const KLChaoZhiLiBaoPanel::kPackKeys[kPackCount] = {"I_shop_daojubao", "I_shop_nengliangbao"};
const char* const KLChaoZhiLiBaoPanel::kPackBlocks[kPackCount] = {"CaoZhiLiBao1", "CaoZhiLiBao2"};

namespace {

constexpr const char* kLayout = "GameCsd/MainUI_LiBao.csb";
constexpr float kClearDelay = 0.05f;
constexpr int kSlotCount = 3;

DaoJuBaseData recordOf(const std::string& item) {
  return KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(item));
}

}  // namespace

// The second key is found at p = 1 and gives kind 2. Kinds start at 1 so that 0 can mean no pack,
// which the purchase panel uses as its test for a single item.
int KLChaoZhiLiBaoPanel::packKind(const std::string& key) {
  for (int p = 0; p < kPackCount; ++p)
    if (key == kPackKeys[p]) return p + 1;
  return 0;
}

std::string KLChaoZhiLiBaoPanel::blockKey(const std::string& blockName) {
  for (int p = 0; p < kPackCount; ++p)
    if (blockName == kPackBlocks[p]) return kPackKeys[p];
  return {};
}

KLChaoZhiLiBaoPanel* KLChaoZhiLiBaoPanel::create() { return eng::createWithInit<KLChaoZhiLiBaoPanel>(); }

const MapPanelHost kHosted = klpanels::hostPanel(
    MapPanel::ChaoZhiLiBao, klpanels::hosting<KLChaoZhiLiBaoPanel, &KLChaoZhiLiBaoPanel::OpenChaoZhiLiBaoPanel>());

eng::Node* KLChaoZhiLiBaoPanel::OpenChaoZhiLiBaoPanel() {
  eng::Node* panel = openLayout(kLayout);
  if (!panel) return nullptr;
  SeChaoZhiLiBaoPanel(0);
  for (const char* name : kPackBlocks) {
    eng::Node* block = seekNodeByName(panel, name);
    klpanels::styleText(block, "LiBaoName");
    if (block) klpanels::SetTextShow(block->getChildByName("Btn_BuyLiBao"));
  }
  return panel;
}

void KLChaoZhiLiBaoPanel::CloseChaoZhiLiBaoPanel() {
  if (isShown()) closeLayout(kClearDelay);
}

void KLChaoZhiLiBaoPanel::SeChaoZhiLiBaoPanel(float) {
  for (int p = 0; p < kPackCount; ++p) {
    eng::Node* block = seekNodeByName(getLayout(), kPackBlocks[p]);
    if (!block) continue;
    const DaoJuBaseData pack = recordOf(kPackKeys[p]);
    const CZLBDaoJuIteam contents = KLBaseDataCenter::GetCZLBDaoJuIteam(p + 1);
    klpanels::setText(block, "LiBaoName", pack.title);
    if (auto* buy = block->getChildByName<eng::ui::Widget*>("Btn_BuyLiBao")) {
      buy->addTouchEventListener(
          [this](eng::Ref* sender, eng::ui::TouchEventType type) { BuyXianShiLiBao(sender, type); });
      klpanels::setText(buy, "LiBao_Money", std::to_string(pack.diamondPrice));
    }
    int worth = 0;
    for (int k = 0; k < kSlotCount; ++k) {
      const IteamData& item = contents.items[k];
      eng::Node* slot = block->getChildByName("LiBao_Iteam" + std::to_string(k + 1));
      // An unused slot is hidden together with the block's Image_396 and adds nothing to the
      // worth.
      if (item.name.empty()) {
        if (slot) slot->setVisible(false);
        klpanels::setShown(block, "Image_396", false);
        continue;
      }
      // Counted before the check for the slot node, so the worth covers the whole pack even when
      // the layout lacks a slot. Two items at 10 and three at 20 give 80.
      worth += recordOf(item.name).diamondPrice * item.count;
      if (!slot) continue;
      klpanels::setPicture(slot, "DaoJuImage", item.name + ".png");
      if (eng::Node* picture = slot->getChildByName("DaoJuImage")) picture->setScale(0.75f);
      klpanels::setText(slot, "BitmapFontLabel_2", "x" + std::to_string(item.count));
      // Comes after the text is set, because the room needed depends on the number shown.
      klpanels::fitInside(slot->getChildByName("BitmapFontLabel_2"), slot->getChildByName("Image_Slot"));
    }
    klpanels::setText(block, "LiBao_RealityMoney", std::to_string(worth));
  }
  klpanels::setShown(getLayout(), "NoLiBaoPromet", false);
}

void KLChaoZhiLiBaoPanel::BuyXianShiLiBao(eng::Ref* sender, eng::ui::TouchEventType type) {
  // Reacts to the finished touch only, and not while the map's buttons are blocked.
  if (type != eng::ui::TouchEventType::ENDED || !kldata::CanClickBtn) return;
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  auto* button = dynamic_cast<eng::Node*>(sender);
  // The sender carries no pack number, so its parent's name decides; a sender that is no node or
  // has no parent gives an empty key.
  const std::string key = button && button->getParent() ? blockKey(button->getParent()->getName()) : std::string();
  if (KLPanelHost* host = KLPanelHost::current()) host->OpenBuyDaoJuPanel(key);
}
