// The item descriptions: the level start panel's three items on the map, the
// item bar's four over a game, one row each from the top of the list, and
// the panel's close button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_manager.h"
#include "game/panels/kl_open_dao_ju_shuo_ming_panel.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_show_traget.h"
#include "tests/daily/daily_fixture.h"

namespace gbtest {
namespace {

// Rows are compared as whole lists, so a missing, extra, misplaced or swapped row each fails the
// same check.
class ItemDescription : public DailyTest {
 protected:
  struct Row {
    std::string title;
    eng::Vec2 at;
    bool operator==(const Row&) const = default;
  };
  // Reads the open panel, in the order of the scroll view's child list. Nothing is filtered out,
  // so a leftover row makes the result longer than expected.
  static std::vector<Row> rows() {
    std::vector<Row> out;
    auto* scroll = eng::ui::seekNodeByName<eng::ui::ScrollView>(panel(), "DaoJuScroll");
    for (eng::Node* row : scroll->getChildren())
      out.push_back({eng::ui::seekNodeByName<eng::ui::Text>(row, "DaoJuName")->getString(), row->getPosition()});
    return out;
  }
  // The first id sits at y 375 and each later one 110 lower, so three ids end at 155. Titles come
  // from the item data, so only the ids are fixed here.
  static std::vector<Row> expected(const std::vector<int>& ids) {
    std::vector<Row> out;
    float y = 375;
    for (int id : ids) {
      out.push_back({KLBaseDataCenter::GetDaoJuBaseData(id).title, {188, y}});
      y -= 110;
    }
    return out;
  }
  static eng::Node* panel() { return KLOpenDaoJuShuoMingPanel::getInstance()->getLayout(); }
};

TEST_F(ItemDescription, TheLevelStartListOnTheMapHasThreeRows) {
  KLBaseDataCenter::init();
  mapReady();
  // The level start panel's description button goes through the dispatcher.
  auto* handler = KLMapManager::create();
  // This button is handed straight to the handler rather than pressed, so it needs its name set
  // before the call.
  auto* button = eng::ui::Button::create("UI_Btn_plus.png", "", "", eng::ui::TextureResType::PLIST);
  button->setName("daojushuoming");
  handler->addChild(button);
  handler->ClickGuanKaBtn(button);
  advance(0.25f);
  ASSERT_TRUE(find("MainUI_Daojushuoming/Btn_CloseDaoJuShuoMing"));
  EXPECT_EQ(rows(), expected({7, 8, 3}));  // +3 moves, same colour, hammer
  // The search stops at the first match, so this is the description in the top row, item 7.
  EXPECT_EQ(eng::ui::seekNodeByName<eng::ui::Text>(panel(), "DaoJuShuoM")->getString(),
            KLBaseDataCenter::GetDaoJuBaseData(7).description);

  press("MainUI_Daojushuoming/Btn_CloseDaoJuShuoMing");
  advance(0.1f);
  // Closing has to drop the layout, not just hide it.
  EXPECT_FALSE(KLOpenDaoJuShuoMingPanel::getInstance()->hasLayout());
}

TEST_F(ItemDescription, TheItemBarListOverAGameHasFourRowsAndOpeningAgainDoesNotAddToIt) {
  launch();
  for (int stage = 1; stage <= 10; ++stage) KLBaseDataCenter::SavePassLevelData({stage, true, 3});
  KLBaseDataCenter::StageNum = 11;
  director()->replaceScene(KLGameScene::createScene());
  frames(1);
  // Waits at most 600 frames, ten seconds at 60 a second, so an intro that never ends fails the
  // assertion below instead of hanging the test.
  for (int i = 0; i < 600 && KLGameShowTraget::Instance->hasLayout(); ++i) frames(1);
  ASSERT_FALSE(KLGameShowTraget::Instance->hasLayout()) << "the target intro stayed";

  // If the second opening added to the first one's rows, the list would hold eight and differ from
  // the expected four.
  for (int opening = 0; opening < 2; ++opening) {
    press("Btn_GameDaoJuShuoM");
    ASSERT_TRUE(find("MainUI_Daojushuoming/Btn_CloseDaoJuShuoMing"));
    EXPECT_EQ(rows(), expected({3, 4, 5, 6}));  // hammer, cross bomb, lollipop, +5 moves: down to 45
    press("MainUI_Daojushuoming/Btn_CloseDaoJuShuoMing");
    advance(0.1f);
  }
  EXPECT_TRUE(KLGameScenePanelManger::Instance) << "the close button left the stage";
}

}  // namespace
}  // namespace gbtest
