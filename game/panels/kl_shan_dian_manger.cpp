/*
 * Fills the shop's scroll list with one row per entry of kShopItems. Opening loads the layout
 * first and then builds the rows, since the list they go into is part of that layout. Each row
 * takes its picture, title and price from the item's record in the data center.
 */
#include "game/panels/kl_shan_dian_manger.h"

#include <string>

#include "engine/ui/layout_loader.h"
#include "engine/ui/scroll_view.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

using eng::ui::seekNodeByName;

// The order here is the order on screen, and the number of entries must stay in step with
// kRowCount.
const char* const KLShanDianManger::kShopItems[kRowCount] = {"Mid_EnergyPotion", "EnergyCrucible", "DaoJu_Hammer",
                                                             "CrossBomb",        "Lollipop",       "AddFiveStep"};

namespace {

constexpr const char* kLayout = "GameCsd/MainUI_Shangdian.csb";
constexpr const char* kRowLayout = "GameCsd/Node_Shangdianbiaoqian.csb";
constexpr float kClearDelay = 0.05f;
constexpr float kRowX = 190;
constexpr float kFirstRowY = 595;
constexpr float kRowStep = 107;

}  // namespace

KLShanDianManger* KLShanDianManger::create() { return eng::createWithInit<KLShanDianManger>(); }

const MapPanelHost kHosted = klpanels::hostPanel(
    MapPanel::ShanDian, klpanels::hosting<KLShanDianManger, &KLShanDianManger::OpenShanDianPanel>());

eng::Node* KLShanDianManger::OpenShanDianPanel() {
  eng::Node* panel = openLayout(kLayout);
  if (!panel) return nullptr;
  SetShanDianIteam();
  klpanels::styleText(seekNodeByName(panel, "Btn_OpenCZLB"), "Text_1");
  return panel;
}

void KLShanDianManger::CloseShanDianPanel() {
  if (isShown()) closeLayout(kClearDelay);
}

void KLShanDianManger::SetShanDianIteam() {
  auto* list = seekNodeByName<eng::ui::ScrollView>(getLayout(), "ScrollView_4");
  if (!list) return;
  for (int k = 0; k < kRowCount; ++k) {
    // The table holds names, while records are fetched by number, so each name is turned into its
    // number first.
    const DaoJuBaseData record = KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(kShopItems[k]));
    eng::Node* row = eng::ui::LayoutLoader::createNode(kRowLayout);
    if (!row) return;
    // Rows run downwards: the first stands at 595, the second at 488 and the sixth at 595 - 5 *
    // 107 = 60.
    row->setPosition(kRowX, kFirstRowY - k * kRowStep);
    row->setName(record.name);
    list->addChild(row);
    klpanels::setPicture(row, "Image_1354", record.name + ".png");
    klpanels::setText(row, "Text_296", record.title);
    klpanels::setText(row, "CostMoney", std::to_string(record.diamondPrice));
    klpanels::styleText(row, "CostMoney");
    // openLayout set up the press animation before these rows existed, so each row needs its own
    // call.
    klpanels::SetBtnPressAnimation(row);
  }
  // The list opens at its first row.
  list->jumpToPercentVertical(100);
}
