// Winning stages: the decision, the store holding the result with its rewards once, the HUD
// still until the win panel, the panel's count-up, stars and rewards, and the way back.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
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
  EXPECT_EQ(game()->getGuideState(), PuCheer);
  // From the decision to the panel the HUD is still: a pause cannot leave the stage unstored.
  EXPECT_FALSE(KLMapScene::CanClickBtn);
  EXPECT_TRUE(tap("Btn_StopGame"));
  EXPECT_FALSE(KLGameStopPanel::Instance->isShown());
  EXPECT_EQ(KLBaseDataCenter::GetCurMaxPassLevel(), 10) << "stored before bonus time made the score final";

  for (int i = 0; i < 60 * 30 && !game()->getResult(); ++i) frames(1);
  ASSERT_TRUE(game()->getResult());
  const KLStageResult result = *game()->getResult();
  EXPECT_TRUE(result.granted);
  EXPECT_EQ(result.score, board()->getTotolScore());
  EXPECT_EQ(KLBaseDataCenter::GetCurMaxPassLevel(), 11);
  EXPECT_EQ(KLBaseDataCenter::GetPassLevelData(11).stars, result.stars);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 15);
  const int gold[] = {0, 180, 300, 450};
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), gold[result.stars]);

  // The plate of a target done is eaten up; the guide, done cheering, idles and looks no more.
  eng::Node* plate = game()->getTargetNode()->getChildByTag(kBlue)->getChildByName("Zero");
  ASSERT_NE(plate, nullptr);
  EXPECT_FALSE(plate->isVisible());
  EXPECT_EQ(game()->getGuideState(), PuIdle);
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

TEST_F(PlayTest, TheFirstStageIsTaughtPlayedToAWinAndLeftForTheMapWithItsStaminaStored) {
  launch();
  KLBaseDataCenter::setLifeCurValue(20, false);  // 5 left, as after paying for the stage
  enterStage(1);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(walkTutorial());
  EXPECT_FALSE(KLBaseDataCenter::getLevelIsTeach(1));
  ASSERT_TRUE(playUntilDecided());
  ASSERT_TRUE(game()->isStageWon());
  ASSERT_TRUE(waitFor("Btn_CloseGameSuccPanel", 30));
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 10);
  EXPECT_EQ(KLBaseDataCenter::GetPassLevelData(1).passed, true);
  // Below stage 11 a win pays no gold: stamina, and diamonds for its first three stars.
  const bool threeStars = game()->getResult()->stars == 3;
  EXPECT_EQ(find("GetIteam2") != nullptr, threeStars);
  EXPECT_EQ(find("GetIteam3"), nullptr);
  advance(2.5f);
  EXPECT_TRUE(find("GetIteam1/IteamImage"));
  EXPECT_EQ(KLGameEndPanel::Instance->getRewardCount(), threeStars ? 2 : 1);
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), threeStars ? 2 : 0);

  ASSERT_TRUE(tap("Btn_CloseGameSuccPanel"));
  frames(2);
  ASSERT_NE(KLMapScene::Instance, nullptr);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 10);
}

// The one source of diamonds: a stage's first three-star win brings 2, stored with the win's
// other rewards and only once; the win panel shows them as a third reward, and leaving for the
// map adds nothing more.
TEST_F(PlayTest, AStagesFirstThreeStarWinGrantsTwoDiamondsOnceWithItsOtherRewards) {
  prepareSave(12);
  enterStage(12);
  ASSERT_TRUE(waitForPlay());
  const int goal = board()->getStageScore();
  struct Case {
    const char* what;
    int stage, score, diamonds;
  } cases[] = {
      {"a first win with two stars", 12, goal * 2 / 3, 0},
      {"the first three-star win", 12, goal, 2},
      {"a second three-star win", 12, goal, 0},
      {"a replay of a stage passed with three stars", 3, goal, 0},
  };
  int diamonds = 0;
  KLStageResult shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KLStageResult result = storeWin(c.stage, c.score, goal);
    diamonds += c.diamonds;
    EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), diamonds);
    const IteamData* row = nullptr;
    for (int i = 0; i < result.rewardCount; ++i)
      if (result.rewards[i].name == kDiamondId) row = &result.rewards[i];
    if (c.diamonds == 0) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->count, c.diamonds);
    EXPECT_EQ(result.rewardCount, 3) << "stamina, gold and the diamonds";
    shown = result;
  }

  KLBaseDataCenter::SetOpenPanelAct(KLGameEndPanel::Instance->OpenGameEndPanel(shown));
  advance(2.8f);
  auto* picture = find<eng::ui::ImageView>("GetIteam3/IteamImage");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getPicture().name, std::string(kDiamondId) + ".png");
  EXPECT_EQ(find<eng::ui::TextBMFont>("GetIteam3/IteamNum")->getString(), "2");
  EXPECT_LT(find("GetIteam1")->getPositionX(), find("GetIteam2")->getPositionX());
  EXPECT_LT(find("GetIteam2")->getPositionX(), find("GetIteam3")->getPositionX());
  ASSERT_TRUE(tap("Btn_GoToNextLevel"));
  advance(3);
  ASSERT_NE(KLMapScene::Instance, nullptr);
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), diamonds) << "the map credited the diamonds again";
}

// Whatever the score, the count-up reaches it and stops with every star it earns lit.
TEST_F(PlayTest, TheWinPanelsCountUpEndsForAnyScoreWithItsStars) {
  struct Case {
    int score, threeStarScore, stars;
  } cases[] = {{0, 30, 0}, {5, 30, 0}, {19, 30, 1}, {3000, 3000, 3}, {100000, 3000, 3}, {2100, 3000, 2}};
  prepareSave(20);
  enterStage(20);
  ASSERT_TRUE(waitForPlay());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    game()->OpenGameEndPanel(true, c.score, c.threeStarScore);
    advance(0.6f + 0.1f * 25);
    KLGameEndPanel* panel = KLGameEndPanel::Instance;
    EXPECT_EQ(panel->getShownScore(), c.score);
    EXPECT_EQ(panel->getStarsShown(), c.stars);
    EXPECT_FALSE(panel->isScheduled("AddDeFen")) << "the count-up runs on";
    EXPECT_EQ(find<eng::ui::Text>("DeFenBackImage/Text_DeFen")->getString(), std::to_string(c.score));
    EXPECT_FALSE(panel->getResult().granted) << "a panel that only shows a score claims its rewards paid";
  }
  EXPECT_EQ(KLBaseDataCenter::GetCurMaxPassLevel(), 19) << "a panel opened by hand stored a win";
}

}  // namespace
