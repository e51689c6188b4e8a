// The back key in a stage, as players of desktop games expect: it opens the pause panel and a
// second press closes it; under a tutorial step, another panel or the end of the stage it does
// nothing.
#include <gtest/gtest.h>

#include "game/play/kl_game_end_panel.h"
#include "game/play/kl_game_stop_panel.h"
#include "game/play/kl_game_teach.h"
#include "game/panels/kl_open_dao_ju_shuo_ming_panel.h"
#include "tests/play/play_fixture.h"

namespace {

class BackKeyTest : public PlayTest {
 protected:
  static bool paused() { return KLGameStopPanel::Instance->isShown(); }
  void press() {
    back();
    frames(2);
  }
};

TEST_F(BackKeyTest, OpensThePausePanelAndASecondPressClosesIt) {
  prepareSave(11);
  enterStage(11);
  ASSERT_TRUE(waitForPlay());
  clearSounds();
  press();
  EXPECT_TRUE(paused());
  EXPECT_EQ(count("clickbutten.mp3"), 1);
  press();
  EXPECT_FALSE(paused());
  press();
  EXPECT_TRUE(paused()) << "the pause does not open again";
  ASSERT_TRUE(tap("Btn_CloseStopGame"));
  frames(2);
  EXPECT_FALSE(paused());
}

TEST_F(BackKeyTest, DoesNothingUnderAnotherPanelTheIntroOrTheStagesEnd) {
  prepareSave(11);
  enterStage(11);
  EXPECT_TRUE(find("Node_Guankamubiao")) << "the intro is not shown";
  press();
  EXPECT_FALSE(paused()) << "the intro";
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(tap("Btn_GameDaoJuShuoM"));
  frames(2);
  ASSERT_TRUE(KLOpenDaoJuShuoMingPanel::Instance->isShown());
  press();
  EXPECT_FALSE(paused()) << "the item descriptions";
  EXPECT_TRUE(KLOpenDaoJuShuoMingPanel::Instance->isShown());
  ASSERT_TRUE(tap("Btn_CloseDaoJuShuoMing"));
  frames(2);

  ASSERT_TRUE(playLastMove());
  press();
  EXPECT_FALSE(paused()) << "the second before the fail panel";
  ASSERT_TRUE(waitFor("Btn_CloseFail1Panel", 1.2f));
  press();
  EXPECT_FALSE(paused()) << "the fail panel";
}

TEST_F(BackKeyTest, DoesNothingUnderATutorialStep) {
  prepareSave(1);
  enterStage(1);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(KLGameTeach::Instance->isActive());
  press();
  EXPECT_FALSE(paused()) << "a tutorial step";
  EXPECT_EQ(KLGameTeach::Instance->getStep(), 1);
}

}  // namespace
