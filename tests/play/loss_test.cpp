// Losing a stage: the moves run out, the first fail panel, the second with the targets
// done and missed, and back to the map with nothing stored.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_stage_targets.h"
#include "game/play/kl_buy_game_prop_panel.h"
#include "game/play/kl_game_end_panel.h"
#include "tests/play/play_fixture.h"

namespace {

using LossTest = PlayTest;

TEST_F(LossTest, OutOfMovesTheFailPanelsShowWhatWasMissedAndLeadBackToTheMap) {
  prepareSave(12);
  const auto before = KLBaseDataCenter::GetCurMaxPassLevel();
  enterStage(12);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(playLastMove());
  EXPECT_FALSE(game()->isStageWon());
  EXPECT_EQ(movesShown(), 0);
  EXPECT_FALSE(find("Btn_CloseFail1Panel")) << "the fail panel opens a second after the last move";

  clearSounds();
  ASSERT_TRUE(waitFor("Btn_CloseFail1Panel", 1.2f));
  EXPECT_EQ(count("gameover.mp3"), 1);
  ASSERT_TRUE(tap("Btn_CloseFail1Panel"));
  ASSERT_TRUE(waitFor("Btn_CloseFail2Panel", 1));

  // Stage 12 asks for red and blue; each row shows the collected count and its mark.
  eng::Node* panel = KLGameEndPanel::Instance->getLayout();
  std::vector<std::string> rows;
  for (eng::Node* child : panel->getChildren())
    if (auto* count = eng::ui::seekNodeByName<eng::ui::Text>(child, "RemeveTargetNum")) {
      auto* mark = eng::ui::seekNodeByName<eng::ui::ImageView>(child, "isSuccImage");
      rows.push_back(count->getString() + " " + mark->getPicture().name);
    }
  const auto row = [&](int image) {
    const int start = 35, left = board()->getNeedToRemoveSprite(image);
    return left <= 0 ? std::to_string(start) + "/35 I_normal_gou.png"
                     : std::to_string(start - left) + "/35 I_normal_cha.png";
  };
  EXPECT_EQ(rows, (std::vector<std::string>{row(1), row(3)}));

  ASSERT_TRUE(tap("Btn_CloseFail2Panel"));
  frames(2);
  EXPECT_NE(KLMapScene::Instance, nullptr);
  EXPECT_EQ(KLBaseDataCenter::GetCurMaxPassLevel(), before);
}

// Moves bought in the second before the fail panel call it off: the stage plays on.
TEST_F(LossTest, FiveMovesAddedAfterALossCallOffThePendingFailPanel) {
  prepareSave(31);
  KLBaseDataCenter::SaveDaoJu("AddFiveStep", 2, true);
  enterStage(31);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(playLastMove());
  ASSERT_TRUE(tap("AddFiveStep/Btn_ChooseDaoJu"));
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("AddFiveStep"), 1);
  advance(2);
  EXPECT_FALSE(find("Btn_CloseFail1Panel")) << "a fail panel over fresh moves";
  EXPECT_FALSE(game()->isStageDecided());
  EXPECT_EQ(board()->getMoveCount(), 5);
  EXPECT_EQ(movesShown(), 5);
  // And it can be lost again.
  ASSERT_TRUE(playLastMove());
  EXPECT_TRUE(waitFor("Btn_CloseFail1Panel", 1.2f));
}

// The first fail panel says what is left and offers five more moves: from the stock when
// there is a +5 item, else bought on the purchase panel and used at once. Either way the panel
// closes and the stage plays on; giving up leads to the second fail panel.
TEST_F(LossTest, TheFirstFailPanelShowsWhatIsLeftAndPlaysOnWithFiveMoreMoves) {
  struct Case {
    const char* way;
    int stock, diamonds;
  } cases[] = {{"the stock's item", 1, 0}, {"an item bought at once", 0, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    prepareSave(12);
    KLBaseDataCenter::SaveDaoJu("AddFiveStep", c.stock, true);
    KLBaseDataCenter::setZuanShiNum(c.diamonds, true);
    enterStage(12);
    ASSERT_TRUE(waitForPlay());
    ASSERT_TRUE(playLastMove());
    ASSERT_TRUE(waitFor("Btn_CloseFail1Panel", 1.2f));
    EXPECT_EQ(find<eng::ui::Button>("Btn_CloseFail1Panel")->getTitleText(), "放弃");
    std::vector<std::pair<std::string, std::string>> shown, left;
    for (eng::Node* target : find("MainUI_Shibai1/Node_Targets")->getChildren())
      shown.emplace_back(target->getChildByName<eng::ui::ImageView*>("TargetImage")->getPicture().name,
                         target->getChildByName<eng::ui::TextBMFont*>("RemoveNum")->getString());
    for (int image = 0; image < kTargetCount; ++image)
      if (board()->getNeedToRemoveSprite(image) > 0)
        left.emplace_back(targetFrame(image, TargetPicture::Whole), std::to_string(board()->getNeedToRemoveSprite(image)));
    EXPECT_FALSE(left.empty());
    EXPECT_EQ(shown, left);

    ASSERT_TRUE(tap("Btn_PlayOnFiveSteps"));
    frames(2);
    if (c.stock == 0) {
      ASSERT_TRUE(KLBuyGamePropPanel::Instance->isShown());
      EXPECT_EQ(KLBuyGamePropPanel::Instance->getItem(), "AddFiveStep");
      ASSERT_TRUE(tap("Btn_BuyIteam"));
      frames(2);
      EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), c.diamonds - 48);
    }
    advance(1);
    EXPECT_FALSE(find("Btn_CloseFail1Panel")) << "the fail panel stays over fresh moves";
    EXPECT_FALSE(game()->isStageDecided());
    EXPECT_EQ(board()->getMoveCount(), 5);
    EXPECT_EQ(movesShown(), 5);
    EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("AddFiveStep"), 0) << "the item was not used";
    SetUp();
  }
}

// Without the item or the diamonds the purchase reports it and nothing changes; closed, the
// fail panel is still there, and giving up opens the second one.
TEST_F(LossTest, WithoutTheItemOrTheDiamondsTheFailPanelStaysAndGivingUpEndsTheStage) {
  prepareSave(12);
  enterStage(12);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(playLastMove());
  ASSERT_TRUE(waitFor("Btn_CloseFail1Panel", 1.2f));
  ASSERT_TRUE(tap("Btn_PlayOnFiveSteps"));
  frames(2);
  ASSERT_TRUE(tap("Btn_BuyIteam"));
  frames(2);
  ASSERT_TRUE(tap("Btn_CloseBuyDaoJuIsSuccPanel")) << "no word of the missing diamonds";
  frames(2);
  KLBuyGamePropPanel::Instance->CloseBuyGamePropPanel();
  advance(0.5f);
  EXPECT_TRUE(find("Btn_CloseFail1Panel"));
  EXPECT_EQ(board()->getMoveCount(), 0);
  EXPECT_TRUE(game()->isStageDecided());
  ASSERT_TRUE(tap("Btn_CloseFail1Panel"));
  frames(2);
  EXPECT_TRUE(find("Btn_CloseFail2Panel"));
}

}  // namespace
