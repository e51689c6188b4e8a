// The panels the map hosts: created once per map, 0.3 s after it is built,
// and shown with the pop-in and the menu rule of their row.
#include <algorithm>
#include <array>

#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_feed_back_panel.h"
#include "game/panels/kl_neng_liang_bu_chong.h"
#include "game/panels/kl_panel.h"
#include "game/panels/kl_shan_dian_manger.h"
#include "game/panels/panel_hosting.h"
#include "game/play/kl_game_teach.h"

namespace {

// How a panel goes with the slide-out menu: closed first when it is open,
// toggled after the panel opens, or left as it is.
enum class Menu { Leave, CloseFirst, ToggleAfter };

// Rows are found by position, so a new MapPanel value needs its row at the same place. A row
// missing at the end would still compile and be filled with zeros: z 0, not hidden, Menu::Leave.
struct Row {
  // A panel opened from another needs the higher value: the purchase panel at 8 covers the shop at
  // 6, and its two outcomes at 9 and 10 cover both.
  int z;
  bool hidden;  // created hidden and made visible when opened
  Menu menu;
};

// By MapPanel.
constexpr std::array<Row, kMapPanelCount> kRows = {{
    {5, false, Menu::Leave},         // MagicDoor
    {5, true, Menu::CloseFirst},     // StarExchange
    {5, false, Menu::CloseFirst},    // NengLiangBuChong
    {6, true, Menu::CloseFirst},     // ShanDian
    {7, false, Menu::Leave},         // ChaoZhiLiBao
    {8, false, Menu::Leave},         // BuyDaoJu
    {9, false, Menu::Leave},         // BuyDaoNoMoney
    {10, false, Menu::Leave},        // BuySucc
    {4, false, Menu::CloseFirst},    // GuanKa
    {13, false, Menu::Leave},        // DaoJuShuoMing
    {8, false, Menu::ToggleAfter},   // MyBackPackge
    {8, false, Menu::ToggleAfter},   // Set
    {9, false, Menu::Leave},         // AboutUs
    {9, false, Menu::Leave},         // Help
    {8, false, Menu::CloseFirst},    // SignIn
    {9, false, Menu::Leave},         // SignGetIteam
    {8, false, Menu::CloseFirst},    // DayTask
    {25, false, Menu::CloseFirst},   // FeedBack
}};

// The tutorial layer: over the panels, under the feedback panel.
constexpr int kTeachZ = 20;

const MapPanelHost& hosted(int i) { return klpanels::hostedPanel(static_cast<MapPanel>(i)); }

}  // namespace

// Until this has run, the panels entries are null and openPanel ignores requests. It must come
// before SetCanClickBtn at 1.0 s, which starts the daily-task tutorial on the layer created here.
void KLMapScene::SetOtherLayer(float) {
  for (int i = 0; i < kMapPanelCount; ++i) {
    // A panel without a host keeps its null entry, which openPanel and isPanelShown both test for.
    if (!hosted(i).create) continue;
    panels[i] = hosted(i).create();
    panels[i]->setPosition(0, 0);
    panels[i]->setVisible(!kRows[i].hidden);
    addChild(panels[i], kRows[i].z);
  }
  SetMainUIBtnAct();
  teach = KLGameTeach::create();
  teach->setVisible(false);
  addChild(teach, kTeachZ);
}

void KLMapScene::openPanel(MapPanel panel, const MapPanelRequest& request) {
  const int i = static_cast<int>(panel);
  if (leaving || !panels[i] || !hosted(i).open) return;
  const Row& row = kRows[i];
  // ClickBtnMenu toggles, so without the menuOpen test a closed menu would slide out here.
  if (row.menu == Menu::CloseFirst && menuOpen) ClickBtnMenu();
  // This is what reveals the layers created hidden, the star exchange and the shop.
  panels[i]->setVisible(true);
  KLBaseDataCenter::SetOpenPanelAct(hosted(i).open(request));
  // There is no menuOpen test in this case: an open menu closes and a closed one slides out. It
  // also runs when the panel stayed closed.
  if (row.menu == Menu::ToggleAfter) ClickBtnMenu();
}

bool KLMapScene::isPanelShown(MapPanel panel) const {
  // The layer's visibility is no answer, as most layers are visible from their creation, so the
  // panel itself is asked. A null entry or a layer of another class counts as not shown.
  const auto* hosted = dynamic_cast<const KLBasePanel*>(panels[static_cast<int>(panel)]);
  return hosted && hosted->isShown();
}

void KLMapScene::OpenGuanKaPanel(int stage) {
  // With curLevel 12 and a door waiting, playableStage() is 11 and stage 12 is refused; once the
  // door is open, 12 is accepted.
  if (stage < 1 || stage > playableStage()) return;
  MapPanelRequest request;
  request.stage = stage;
  openPanel(MapPanel::GuanKa, request);
}

void KLMapScene::OpenNengLiangBuChongPanel() { openPanel(MapPanel::NengLiangBuChong); }

void KLMapScene::OpenShanDianPanel() { openPanel(MapPanel::ShanDian); }

void KLMapScene::CloseShanDianPanel() {
  if (KLShanDianManger* shop = KLShanDianManger::Instance) shop->CloseShanDianPanel();
  // The refill panel lies below the shop, at z 5 against 6, and can still be up when the shop
  // closes, so its texts are set again.
  if (KLNengLiangBuChong* refill = KLNengLiangBuChong::Instance) refill->SetTextValue();
}

void KLMapScene::OpenBuyDaoJuPanel(const std::string& item) {
  MapPanelRequest request;
  request.item = item;
  openPanel(MapPanel::BuyDaoJu, request);
}

void KLMapScene::OpenBuyDaoNoMoney() { openPanel(MapPanel::BuyDaoNoMoney); }

void KLMapScene::OpenChaoZhiLiBaoPanel() { openPanel(MapPanel::ChaoZhiLiBao); }

void KLMapScene::OpenMyBackPackgePanel() { openPanel(MapPanel::MyBackPackge); }

void KLMapScene::OpenDaoJuShuoMing(bool fromLevelStart) {
  MapPanelRequest request;
  request.flag = fromLevelStart;
  openPanel(MapPanel::DaoJuShuoMing, request);
}

void KLMapScene::OpenSignInPanel() { openPanel(MapPanel::SignIn); }

void KLMapScene::OpenSignGetIteamInPanel(int count, const std::vector<IteamData>& items) {
  MapPanelRequest request;
  // The clamp keeps the copy inside the list: a count of 5 with 3 items copies 3, and a negative
  // count copies none.
  request.items.assign(items.begin(), items.begin() + std::clamp(count, 0, static_cast<int>(items.size())));
  openPanel(MapPanel::SignGetIteam, request);
}

void KLMapScene::OpenDayTaskPanel() { openPanel(MapPanel::DayTask); }

void KLMapScene::ClickBtnStarExchange() { openPanel(MapPanel::StarExchange); }

// Reached from a press on the waiting door and from GoToNextLevelWaitTime, which opens it in place
// of the walk to the next stage.
void KLMapScene::OpenMagicDoorPanel() { openPanel(MapPanel::MagicDoor); }

void KLMapScene::OpenSetPanel() { openPanel(MapPanel::Set); }

void KLMapScene::OpenHelpPanel() { openPanel(MapPanel::Help); }

void KLMapScene::OpenAboutUsPanel() { openPanel(MapPanel::AboutUs); }

void KLMapScene::OpenFeedBackPanel() { openPanel(MapPanel::FeedBack); }

void KLMapScene::CloseFeedBackPanel() {
  // Only the dialog closes; its layer stays in panels, ready for the next back key.
  if (KLFeedBackPanel* dialog = KLFeedBackPanel::Instance) dialog->CloseFeedBackPanel();
}
