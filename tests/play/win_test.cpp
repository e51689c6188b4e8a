// Winning stages: the decision, the store holding the result with its rewards once, the HUD
// still until the win panel, the panel's count-up, stars and rewards, and the way back.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_end_panel.h"
#include "game/play/kl_game_stop_panel.h"
#include "tests/play/play_fixture.h"

namespace {

constexpr int kBlue = 3;

TEST_F(PlayTest, AWinIsStoredWithItsRewardsWhenTheScoreIsFinalAndThePanelOnlyShowsIt) {
  prepareSave(11);
  KLBaseDataCenter::setLifeCurValue(15, false);  // 10 left
  enterStage(11);
  ASSERT_TRUE(waitForPlay());
  EXPECT_EQ(counterShown(kBlue), board()->getNeedToRemoveSprite(kBlue));
  EXPECT_NE(game()->getTargetNode()->getChildByTag(kBlue)->getChildByName("Full"), nullptr);
  EXPECT_EQ(movesShown(), board()->getMoveCount());

  ASSERT_TRUE(playUntilDecided());
  ASSERT_TRUE(game()->isStageWon());
  // From the decision to the panel the HUD is still: a pause cannot leave the stage unstored.
  EXPECT_FALSE(KLMapScene::CanClickBtn);
  EXPECT_TRUE(tap("Btn_StopGame"));
  EXPECT_FALSE(KLGameStopPanel::Instance->isShown());
  EXPECT_EQ(KLBaseDataCenter::GetCurMaxPassLevel(), 10) << "stored before bonus time made the score final";

  for (int i = 0; i < 60 * 30 && !game()->getResult(); ++i) frames(1);
  ASSERT_TRUE(game()->getResult());
  const KLStageResult result = *game()->getResult();
  EXPECT_EQ(result.score, board()->getTotolScore());
  EXPECT_EQ(KLBaseDataCenter::GetCurMaxPassLevel(), 11);
  EXPECT_EQ(KLBaseDataCenter::GetPassLevelData(11).stars, result.stars);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 15);
  const int gold[] = {0, 180, 300, 450};
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), gold[result.stars]);

  ASSERT_TRUE(waitFor("Btn_GoToNextLevel", 3));
  EXPECT_TRUE(KLMapScene::CanClickBtn);
  advance(3);
  KLGameEndPanel* panel = KLGameEndPanel::Instance;
  EXPECT_EQ(panel->getShownScore(), result.score);
  EXPECT_EQ(panel->getStarsShown(), result.stars);
  EXPECT_EQ(find<eng::ui::Text>("Btn_GoToNextLevel/Text_57")->getString(), "下一关");
  EXPECT_EQ(find("Btn_GoToNextLevel")->getTag(), KLGameEndPanel::kNextLevelTag);
  EXPECT_NE(find("GetIteam2/IteamNum"), nullptr);

  ASSERT_TRUE(tap("Btn_GoToNextLevel"));
  frames(2);
  EXPECT_NE(KLMapScene::Instance, nullptr);
  EXPECT_EQ(KLGameScenePanelManger::Instance, nullptr);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 15) << "the rewards were granted twice";
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), gold[result.stars]);
}

}  // namespace
