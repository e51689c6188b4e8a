// The level start panel over a game: opened from the win, second fail and pause panels, it
// starts the stage again for 5 stamina, or leaves for the map with what a win brought. A
// win's rewards are in the store once, whichever way the player goes.
#include <gtest/gtest.h>

#include "game/data/kl_base_data_center.h"
#include "game/data/year_clock.h"
#include "game/panels/kl_open_guan_ka_panel.h"
#include "game/play/kl_game_end_panel.h"
#include "game/play/kl_game_stop_panel.h"
#include "tests/panels/panel_fixture.h"

namespace gbtest {
namespace {

constexpr int kStage = 11;

class LevelStartInGame : public PanelTest {
 protected:
  ::testing::AssertionResult winStage() {
    if (auto played = waitForPlay(); !played) return played;
    if (auto decided = playUntilDecided(); !decided) return decided;
    if (!game()->isStageWon()) return ::testing::AssertionFailure() << "the greedy player lost stage " << kStage;
    return waitFor("Btn_RepeatLevel", 40);
  }
  static const KLGameScenePanelManger* running() { return game(); }
};

TEST_F(LevelStartInGame, ReplayingAWonStageTakesFiveStaminaAndPaysTheWinNoSecondTime) {
  openGameAt(kStage, {10, 0, 0});
  ASSERT_TRUE(winStage());
  EXPECT_EQ(stamina(), 15) << "the win's 5 stamina are stored with the win";
  const int goldAfterWin = gold();
  EXPECT_GT(goldAfterWin, 0);

  ASSERT_TRUE(tap("Btn_RepeatLevel"));
  advance(0.3f);
  ASSERT_TRUE(shown("Btn_StartGame"));
  EXPECT_EQ(text("GuanKaNum"), std::to_string(kStage));
  const KLGameScenePanelManger* before = running();
  ASSERT_TRUE(tap("Btn_StartGame"));
  frames(1);
  ASSERT_NE(running(), nullptr);
  EXPECT_NE(running(), before) << "no new game scene";
  EXPECT_EQ(stamina(), 10) << "the win's rewards were paid again, or the start was not";
  EXPECT_EQ(gold(), goldAfterWin);
  relaunch();
  EXPECT_EQ(stamina(), 10);
  EXPECT_EQ(gold(), goldAfterWin);
}

TEST_F(LevelStartInGame, AWinPanelOpenedByHandHasItsRewardsStoredOnceOnTheWayOut) {
  // Won by the test button: nothing of it is stored yet.
  openGameAt(kStage, {0, 0, 0});
  ASSERT_TRUE(waitForPlay());
  game()->OpenGameEndPanel(true, 10, 30);
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_RepeatLevel"));
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_StartGame"));
  frames(1);
  // 5 stamina and one star's 180 gold, then the 5 of the start.
  EXPECT_EQ(stamina(), 0);
  EXPECT_EQ(gold(), 180);
  ASSERT_NE(game(), nullptr);
  ASSERT_TRUE(waitForPlay());

  // The same win left through the level start's close: stored, then only shown on the map.
  game()->OpenGameEndPanel(true, 10, 30);
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_RepeatLevel"));
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_CloseGuanKa"));
  frames(1);
  ASSERT_NE(map(), nullptr);
  EXPECT_EQ(game(), nullptr);
  EXPECT_EQ(stamina(), 5);
  EXPECT_EQ(gold(), 360);
  ASSERT_TRUE(find(kGoldId)) << "the rewards do not fly in";
  advance(3.0f);
  EXPECT_EQ(stamina(), 5) << "the fly-in credited them again";
  EXPECT_EQ(gold(), 360);
  EXPECT_EQ(text("Text_"), "360");

  // The map's own level start knows nothing of the game's win panel.
  ASSERT_TRUE(tapMarker(kStage));
  ASSERT_TRUE(tap("Btn_StartGame"));
  EXPECT_EQ(stamina(), 0);
  EXPECT_EQ(gold(), 360);
}

TEST_F(LevelStartInGame, FromTheFailPanelsTheCloseLeavesWithNothingAndFromThePauseItOnlyCloses) {
  openGameAt(kStage, {25, 0, 0});
  ASSERT_TRUE(restartFromPause());
  ASSERT_TRUE(tap("Btn_CloseGuanKa"));
  advance(0.1f);
  EXPECT_NE(game(), nullptr) << "closed over the pause panel, the game was left";
  EXPECT_FALSE(shown("Btn_StartGame"));
  EXPECT_TRUE(shown("Btn_ExitGame")) << "the pause panel is not back";

  // Restart from the pause panel at a full bar: the ten minutes start now.
  ASSERT_TRUE(tap("Btn_RestartGame"));
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_StartGame"));
  frames(1);
  EXPECT_EQ(stamina(), 20);
  EXPECT_DOUBLE_EQ(KLBaseDataCenter::GetTiLiCountDownTime(), kldata::yearSecondNow());
  ASSERT_TRUE(waitForPlay());

  game()->OpenGameEndPanel(false, 0, 0);
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_CloseFail1Panel"));
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_RestartGame"));
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_CloseGuanKa"));
  frames(1);
  ASSERT_NE(map(), nullptr) << "a lost stage's close does not lead to the map";
  advance(3.0f);
  EXPECT_EQ(stamina(), 20);
  EXPECT_EQ(gold(), 0);
}

}  // namespace
}  // namespace gbtest
