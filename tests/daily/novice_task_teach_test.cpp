// The daily-task tutorial on the map: due on the first map of the task
// days, it holds every button but the task button, which opens the task
// panel and ends it; the level start panel waits while it runs; once ended
// it does not come back.
#include <gtest/gtest.h>

#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_day_task_panel.h"
#include "game/panels/kl_open_sign_in_panel.h"
#include "game/play/kl_game_teach.h"
#include "tests/daily/daily_fixture.h"

namespace gbtest {
namespace {

class NoviceTaskTeach : public DailyTest {
 protected:
  // Stage 5 just passed for the first time: the task days start today.
  static void firstTaskDay() {
    KLBaseDataCenter::init();
    for (int stage = 1; stage <= 5; ++stage) KLBaseDataCenter::SavePassLevelData({stage, true, 3});
  }
  static KLGameTeach* teach() { return map()->getTeachLayer(); }
  static bool teaching() {
    return teach() && teach()->isActive() && teach()->getKind() == GameTeachXinShouTask && eng::isShown(teach());
  }

  Hosted<MapPanel::GuanKa> levelStart;
};

TEST_F(NoviceTaskTeach, OnlyTheTaskButtonActsAndItEndsTheTutorial) {
  firstTaskDay();
  openMap();
  advance(0.9f);
  EXPECT_FALSE(teaching()) << "before the map takes taps";
  advance(0.2f);
  ASSERT_TRUE(teaching());
  EXPECT_FALSE(KLMapScene::CanClickBtn);
  EXPECT_TRUE(find("GameTeachAni"));

  clearSounds();
  EXPECT_TRUE(tap("Btn_MainSignIn"));
  EXPECT_TRUE(tap("Btn_Menu"));
  advance(0.3f);
  EXPECT_FALSE(KLOpenSignInPanel::getInstance()->hasLayout());
  EXPECT_EQ(clicks(), 0) << "a held button sounded";

  press("Btn_Task");
  EXPECT_TRUE(KLDayTaskPanel::getInstance()->isShown());
  EXPECT_FALSE(teaching());
  EXPECT_FALSE(find("GameTeachAni"));
  EXPECT_TRUE(KLMapScene::CanClickBtn);
  EXPECT_EQ(intOnDisk("XinShouTaskGameTeach"), 1);
  EXPECT_EQ(clicks(), 1) << "the tutorial's step sounds; the route adds no click";

  press("MainUI_Renwu/Btn_CloseTaskPanel");
  press("Btn_MainSignIn");
  EXPECT_TRUE(KLOpenSignInPanel::getInstance()->isShown()) << "the map still held";

  SetUp();  // the next launch
  openMap();
  advance(1.1f);
  EXPECT_FALSE(teaching());
  EXPECT_TRUE(KLMapScene::CanClickBtn);
}

TEST_F(NoviceTaskTeach, TheLevelStartPanelWaitsWhileTheTutorialRuns) {
  firstTaskDay();
  launch();
  returnFromWin(true, true, true);  // the win panel's next-stage button
  advance(3.0f);
  EXPECT_EQ(guide()->getPosition(), guideOn(6)) << "the guide walks on";
  EXPECT_TRUE(teaching());
  EXPECT_TRUE(opened(MapPanel::GuanKa).empty());
}

}  // namespace
}  // namespace gbtest
