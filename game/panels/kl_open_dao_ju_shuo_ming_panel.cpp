/*
 * Builds a scrolling list of item descriptions. The request's flag picks one of two fixed id
 * lists, and opening adds one row layout for each id, filled from that item's catalogue record.
 * m_NextRowY carries the position from one row to the next, so rows appear in the order in which
 * they are added.
 */
#include "game/panels/kl_open_dao_ju_shuo_ming_panel.h"

#include <span>

#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/panel_hosting.h"

namespace {

const MapPanelHost kHosted = klpanels::hostPanel(
    MapPanel::DaoJuShuoMing, {[]() -> eng::Node* { return KLOpenDaoJuShuoMingPanel::create(); },
                              [](const MapPanelRequest& request) -> eng::Node* {
                                KLOpenDaoJuShuoMingPanel* panel = KLOpenDaoJuShuoMingPanel::getInstance();
                                return panel ? panel->OpenDaoJuShuoMingPanel(request.flag) : nullptr;
                              }});

// By catalogue id: +3 moves, same colour, hammer; and hammer, cross bomb, lollipop, +5 moves.
constexpr int kLevelStartItems[] = {7, 8, 3};
constexpr int kGameItems[] = {3, 4, 5, 6};

// Rows run downwards from 375 in steps of 110: 375, 265, 155 and, in the list of four, 45.
constexpr float kFirstRowY = 375;
constexpr float kRowStep = 110;
constexpr float kRowX = 188;

// The span points at arrays that live as long as the program, so it stays valid after the return.
std::span<const int> listOf(bool fromLevelStart) {
  if (fromLevelStart) return kLevelStartItems;
  return kGameItems;
}

}  // namespace

KLOpenDaoJuShuoMingPanel* KLOpenDaoJuShuoMingPanel::create() { return eng::createWithInit<KLOpenDaoJuShuoMingPanel>(); }

eng::Node* KLOpenDaoJuShuoMingPanel::OpenDaoJuShuoMingPanel(bool fromLevelStart) {
  // Must be set before rows are added, because SetDaoJuShuoMingPanel picks its list by this flag.
  m_FromLevelStart = fromLevelStart;
  eng::Node* panel = openLayout("GameCsd/MainUI_Daojushuoming.csb");
  if (!panel) return nullptr;
  m_Scroll = panel->getChildByName("Image_850")->getChildByName<eng::ui::ScrollView*>("DaoJuScroll");
  // Starts with an empty view and the first position, so old rows cannot mix with the new list.
  m_Scroll->removeAllChildren();
  m_NextRowY = kFirstRowY;
  for (int row = 0; row < static_cast<int>(listOf(fromLevelStart).size()); ++row) SetDaoJuShuoMingPanel(row);
  return panel;
}

void KLOpenDaoJuShuoMingPanel::CloseDaoJuShuoMingPanel() {
  if (isShown()) closeLayout(0.03f);
}

void KLOpenDaoJuShuoMingPanel::SetDaoJuShuoMingPanel(int row) {
  const std::span<const int> list = listOf(m_FromLevelStart);
  if (!m_Scroll || row < 0 || row >= static_cast<int>(list.size())) return;
  eng::Node* line = eng::ui::LayoutLoader::createNode("GameCsd/Node_DaoJuShuoMing.csb");
  if (!line) return;
  line->setPosition(kRowX, m_NextRowY);
  m_Scroll->addChild(line);
  // Moves on only once a row is in place; a row whose layout fails to load leaves no gap.
  m_NextRowY -= kRowStep;
  const DaoJuBaseData record = KLBaseDataCenter::GetDaoJuBaseData(list[row]);
  eng::Node* parts = line->getChildByName("DaoJuSM");
  parts->getChildByName<eng::ui::Text*>("DaoJuName")->setString(record.title);
  parts->getChildByName<eng::ui::Text*>("DaoJuShuoM")->setString(record.description);
  // PLIST looks the name up among the loaded sprite frames, so the sheet with the item pictures
  // must be loaded by then.
  parts->getChildByName<eng::ui::ImageView*>("DaoJuImage")
      ->loadTexture(record.name + ".png", eng::ui::TextureResType::PLIST);
}
