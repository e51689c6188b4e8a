// Timed stages: the clock from its first second to the tick that ends the stage, the pause
// and the 3-2-1, a time-out in the middle of a cascade, and stage 5's clock held by its
// tutorial.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_stop_panel.h"
#include "game/play/kl_game_teach.h"
#include "tests/play/play_fixture.h"

namespace {

// Gives the tests a fixed phase against the clock: each starts measuring half a second after it
// began to run, so checks placed whole seconds later stay clear of the ticks by half a second
// either way.
class TimedTest : public PlayTest {
 protected:
  std::string clock() { return find<eng::ui::TextBMFont>("daojishi")->getString(); }
  // Frames until the clock runs, then half a second: ticks fall in the middle of a wait.
  ::testing::AssertionResult untilClockRuns() {
    for (int i = 0; i < 600; ++i) {
      if (game()->isClockRunning()) {
        advance(0.5f);
        return ::testing::AssertionSuccess();
      }
      frames(1);
    }
    return ::testing::AssertionFailure() << "the clock did not start";
  }
};

TEST_F(TimedTest, TheClockCountsToZeroAndTheTickAfterItEndsTheStageWithTheSecondFailPanel) {
  prepareSave(10);
  enterStage(10);
  EXPECT_EQ(clock(), "01:30");
  EXPECT_FALSE(find("GameStep1")) << "a timed stage shows no moves";
  ASSERT_TRUE(untilClockRuns());
  EXPECT_EQ(clock(), "01:30");
  // From half a second in, this reaches 1.5 s, one tick: 01:29. Another 88 s makes 89 ticks and
  // 00:01, and tick 90 shows 00:00. Only tick 91 ends the stage.
  advance(1);
  EXPECT_EQ(clock(), "01:29");
  advance(88);
  EXPECT_EQ(clock(), "00:01");
  advance(1);
  EXPECT_EQ(clock(), "00:00");
  EXPECT_FALSE(game()->isStageDecided());
  // Guards the rest of the test: with both targets met the stage would be won and no fail panel
  // would open.
  ASSERT_GT(board()->getNeedToRemoveSprite(0) + board()->getNeedToRemoveSprite(2), 0);
  advance(1);
  EXPECT_TRUE(game()->isStageDecided());
  EXPECT_TRUE(board()->getGameOver()) << "pieces still move after the time is up";
  ASSERT_TRUE(settle());
  frames(2);
  EXPECT_TRUE(find("Btn_CloseFail2Panel"));
  EXPECT_FALSE(find("Btn_CloseFail1Panel"));
  EXPECT_TRUE(KLMapScene::CanClickBtn);
}

TEST_F(TimedTest, APauseStopsTheClockAndItRunsOnAfterThreeTwoOneZero) {
  prepareSave(10);
  enterStage(10);
  ASSERT_TRUE(untilClockRuns());
  // Five ticks pass, so the clock differs from its starting value and a reset during the pause
  // would show.
  advance(5);
  const std::string paused = clock();
  ASSERT_TRUE(tap("Btn_StopGame"));
  EXPECT_TRUE(KLGameStopPanel::Instance->isShown());
  advance(5);
  EXPECT_EQ(clock(), paused);

  ASSERT_TRUE(tap("Btn_CloseStopGame"));
  // In the digits of the HUD's clock.
  const std::string digits = find<eng::ui::TextBMFont>("daojishi")->getFntFile();
  std::vector<std::string> shown;
  std::vector<unsigned long> at;
  // Four seconds of frames, one for each digit. A digit is noted only when the text changes, along
  // with its frame number, so that the gaps can be measured below.
  for (int i = 0; i < 60 * 4; ++i) {
    for (eng::Node* child : game()->getChildren())
      if (auto* number = dynamic_cast<eng::ui::TextBMFont*>(child);
          number && number->getFntFile() == digits && (shown.empty() || shown.back() != number->getString())) {
        shown.push_back(number->getString());
        at.push_back(director()->getTotalFrames());
      }
    // Half a second in, while the "3" is up. The tap itself lands on the button; what must not
    // happen is the panel opening.
    if (i == 30) {
      EXPECT_FALSE(KLMapScene::CanClickBtn);
      EXPECT_TRUE(board()->getGameOver()) << "moves are taken during the 3-2-1";
      EXPECT_TRUE(tap("Btn_StopGame"));
      EXPECT_FALSE(KLGameStopPanel::Instance->isShown()) << "a button acted during the 3-2-1";
      EXPECT_EQ(clock(), paused);
    }
    frames(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  // Three gaps between four digits, each a second long give or take a frame.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(double(at[i] - at[i - 1]), 60.0, 1.0);
  EXPECT_TRUE(KLMapScene::CanClickBtn);
  EXPECT_FALSE(board()->getGameOver());
  EXPECT_TRUE(game()->isClockRunning());
  EXPECT_NE(clock(), paused);
}

// A move made just before the end is played out; the stage is decided on the settled board.
TEST_F(TimedTest, ATimeOutInTheMiddleOfACascadeIsDecidedOnceTheBoardHasSettled) {
  prepareSave(10);
  enterStage(10);
  ASSERT_TRUE(untilClockRuns());
  advance(90);  // 00:00, the end tick half a second away
  ASSERT_EQ(clock(), "00:00");
  // At most 18 of the roughly 30 frames before the end tick may go on settling, which leaves room
  // for the three frames of the drag.
  ASSERT_TRUE(settle(0.3f));
  ASSERT_TRUE(playBestMove());
  for (int i = 0; i < 60 && !game()->isStageDecided(); ++i) frames(1);
  ASSERT_TRUE(game()->isStageDecided());
  // Without pieces still moving at the end tick the checks below would prove nothing about a
  // cascade.
  ASSERT_FALSE(board()->isSettled()) << "no cascade ran over the end tick";
  // Kept to show that the cascade's points still count after the time is up.
  const int score = board()->getTotolScore();
  EXPECT_FALSE(find("Btn_CloseFail2Panel"));
  EXPECT_FALSE(game()->getResult());
  ASSERT_TRUE(settle());
  frames(2);
  EXPECT_GE(board()->getTotolScore(), score);
  // Read only after settling, since the cascade may still clear the last targets. Either outcome
  // is accepted, as long as the result and the panel agree with it.
  const bool done = board()->getNeedToRemoveSprite(0) <= 0 && board()->getNeedToRemoveSprite(2) <= 0;
  EXPECT_EQ(game()->isStageWon(), done);
  EXPECT_EQ(bool(find("Btn_CloseFail2Panel")), !done);
}

TEST_F(TimedTest, StageFivesClockWaitsForItsTutorialToClose) {
  prepareSave(5);
  enterStage(5);
  ASSERT_TRUE(waitForPlay());
  // A running clock would be at about 00:57 by now. untilClockRuns() is no use here, as it would
  // time out under the tutorial.
  advance(3);
  EXPECT_FALSE(game()->isClockRunning());
  EXPECT_EQ(clock(), "01:00");
  drag({3, 3}, {3, 4});
  EXPECT_TRUE(KLGameTeach::Instance->isActive()) << "a move moved stage 5's tutorial on";
  ASSERT_TRUE(tap("GameTeachAni/jiaoxueguanbi"));
  // Checked with no frames stepped in the test after the tap: closing the tutorial is what starts
  // the clock.
  EXPECT_TRUE(game()->isClockRunning());
  EXPECT_FALSE(KLBaseDataCenter::getLevelIsTeach(5));
}

}  // namespace
