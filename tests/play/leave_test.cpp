// Leaving and restarting a stage: nothing of the game scene outlives it, no static or hook
// points into it, and a stage left running does not grow.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ref.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_buy_game_prop_panel.h"
#include "game/play/kl_game_end_panel.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_show_traget.h"
#include "game/play/kl_game_stop_panel.h"
#include "game/play/kl_game_teach.h"
#include "tests/play/play_fixture.h"

namespace {

class LeaveTest : public PlayTest {
 protected:
  // From the map into stage 21 and out again through the pause panel, after one move.
  void roundTrip() {
    enterStage(21);
    ASSERT_TRUE(waitForPlay());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(playBestMove());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(tap("Btn_StopGame"));
    ASSERT_TRUE(tap("Btn_ExitGame"));
    frames(2);
    ASSERT_NE(KLMapScene::Instance, nullptr);
  }
  // The logo's tap.
  void toMap() {
    touchBegan({240, 400});
    touchEnded({240, 400});
    frames(2);
    ASSERT_NE(KLMapScene::Instance, nullptr);
  }
};

TEST_F(LeaveTest, TheMapAfterAStageHoldsNothingOfIt) {
  prepareSave(21);
  toMap();
  roundTrip();
  ASSERT_NE(KLMapScene::Instance, nullptr);
  // The first trip filled the caches; the second must leave exactly as much alive.
  const std::size_t afterFirst = eng::Ref::getLiveCount();
  roundTrip();
  ASSERT_NE(KLMapScene::Instance, nullptr);
  EXPECT_EQ(eng::Ref::getLiveCount(), afterFirst) << "objects of the game scene outlived it";
  EXPECT_EQ(KLGameScenePanelManger::Instance, nullptr);
  EXPECT_EQ(KLGameScenePanelManger::m_GameLayer, nullptr);
  EXPECT_EQ(KLGameScenePanelManger::MainNode, nullptr);
  EXPECT_EQ(KLGameScenePanelManger::m_UseItemName, "");
  EXPECT_FALSE(KLGameScenePanelManger::isCurLevelGameTeach);
  EXPECT_EQ(KLGameTeach::Instance, nullptr);
  EXPECT_EQ(KLGameShowTraget::Instance, nullptr);
  EXPECT_EQ(KLGameShowTraget::m_GameLayer, nullptr);
  EXPECT_EQ(KLGameEndPanel::Instance, nullptr);
  EXPECT_EQ(KLGameStopPanel::Instance, nullptr);
  EXPECT_EQ(KLBuyGamePropPanel::Instance, nullptr);
}

// The old scene goes a frame after the new one is made: its controller must leave the new
// one's statics alone, and its board must not call into a controller that has let go.
TEST_F(LeaveTest, ARestartBuildsTheStageAfreshAndTheOldSceneLetsTheNewOneBe) {
  prepareSave(21);
  toMap();
  roundTrip();
  const std::size_t onMap = eng::Ref::getLiveCount();

  enterStage(21);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(settle());
  KLGameScenePanelManger* old = game();
  old->ReStartGame(nullptr, 1);
  EXPECT_EQ(game(), old) << "a touch that has not ended restarted the stage";
  ASSERT_TRUE(playBestMove());  // the old board is busy when it goes
  old->ReStartGame(nullptr, 2);
  KLGameScenePanelManger* renewed = game();
  EXPECT_NE(renewed, old);
  frames(2);
  EXPECT_EQ(game(), renewed);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->getParent()->getParent(), director()->getRunningScene());
  EXPECT_EQ(KLGameScenePanelManger::MainNode->getParent(), renewed);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(settle());
  EXPECT_EQ(movesShown(), board()->getMoveCount());
  ASSERT_TRUE(tap("Btn_StopGame"));
  ASSERT_TRUE(tap("Btn_ExitGame"));
  frames(2);
  EXPECT_EQ(eng::Ref::getLiveCount(), onMap) << "a stage of the restart outlived it";
}

// A board kept past its scene (as a callback in flight might keep it) calls into nothing.
TEST_F(LeaveTest, ALeftBoardsHooksReachNoGoneController) {
  prepareSave(21);
  enterStage(21);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(settle());
  eng::RefPtr<KLGameLayer> kept(board());
  game()->GameOverBackToMainUI();
  frames(2);
  ASSERT_EQ(KLGameScenePanelManger::Instance, nullptr);
  kept->makeShowTime();
  kept->makeItemAction(0);
  kept->checkIsGameGoOn();
  frames(2);
}

TEST_F(LeaveTest, AStageLeftRunningStaysFlat) {
  prepareSave(21);
  enterStage(21);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(settle());
  std::vector<std::size_t> live;
  for (int i = 0; i < 40; ++i) {
    frames(100);
    live.push_back(eng::Ref::getLiveCount());
  }
  const auto most = [&](std::size_t from, std::size_t to) {
    return *std::max_element(live.begin() + from, live.begin() + to);
  };
  EXPECT_LE(most(30, 40), most(0, 10)) << "live objects grow while the stage waits";
}

}  // namespace
