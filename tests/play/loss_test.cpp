// Losing a stage: the moves run out, the first fail panel, the second with the targets
// done and missed, and back to the map with nothing stored.
#include <gtest/gtest.h>

#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_scene.h"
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

}  // namespace
