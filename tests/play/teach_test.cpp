// Every tutorial walked through as its hand shows it, and with one move off its script: it
// moves on only on the event a step waits for, never holds the player, and is stored done.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_teach.h"
#include "tests/play/play_fixture.h"

namespace {

struct TeachStage {
  int stage;
  GameTeachState kind;
};
const TeachStage kTeachStages[] = {
    {1, GameTeachLevel},    {2, GameTeachLevel},   {3, GameTeachLevel},    {4, GameTeachLevel},
    {5, GameTeachLevel},    {8, GameTeachLevel},   {14, GameTeachTieChui}, {16, GameTeachZhaDan},
    {17, GameTeachMoFaBang}, {18, GameTeachLevel}, {56, GameTeachHeiDong}, {71, GameTeachSuo},
    {89, GameTeachJiQi},
};

class TeachTest : public PlayTest {
 protected:
  static KLGameTeach* teach() { return KLGameTeach::Instance; }

  // A new process whose next stage is `stage`, in play under its tutorial.
  ::testing::AssertionResult startTaught(int stage) {
    SetUp();
    prepareSave(stage);
    enterStage(stage);
    if (auto playing = waitForPlay(); !playing) return playing;
    if (!teach()->isActive()) return ::testing::AssertionFailure() << "no tutorial runs";
    return ::testing::AssertionSuccess();
  }

  bool done(const TeachStage& t) {
    return t.kind == GameTeachLevel ? !KLBaseDataCenter::getLevelIsTeach(t.stage) : !KLBaseDataCenter::isGameTeach(t.kind);
  }

  // A neighbour of `from` other than `guided`: one whose swap makes a run if there is one.
  TeachCell strayFrom(TeachCell from, TeachCell guided) {
    TeachCell fallback{-1, -1};
    for (TeachCell n : {TeachCell{from.row + 1, from.col}, TeachCell{from.row - 1, from.col},
                        TeachCell{from.row, from.col + 1}, TeachCell{from.row, from.col - 1}}) {
      if (n == guided || n.row < 0 || n.col < 0 || n.row >= board()->getBoardHeight() ||
          n.col >= board()->getBoardWidth())
        continue;
      KLCrushSprite* a = board()->pieceAt(from.row, from.col);
      KLCrushSprite* b = board()->pieceAt(n.row, n.col);
      if (a && b && board()->swapMakesRun(a, b)) return n;
      if (!fallback.valid()) fallback = n;
    }
    return fallback;
  }
};

TEST_F(TeachTest, EveryTutorialWalksThroughItsStepsToTheEndAndIsStoredDone) {
  for (const TeachStage& t : kTeachStages) {
    SCOPED_TRACE("stage " + std::to_string(t.stage));
    ASSERT_TRUE(startTaught(t.stage));
    EXPECT_FALSE(KLMapScene::CanClickBtn) << "the HUD acts under the tutorial";
    int step = 1;
    while (teach()->isActive()) {
      ASSERT_EQ(teach()->getStep(), step);
      const TeachStep* current = teach()->getCurrentStep();
      doTeachStep(*current);
      ASSERT_TRUE(!teach()->isActive() || teach()->getStep() == step + 1) << "step " << step << " did not move on";
      ++step;
    }
    EXPECT_EQ(teachStep(t.kind, t.stage, step), nullptr) << "it ended at step " << step - 1 << " of more";
    EXPECT_TRUE(done(t));
    EXPECT_FALSE(KLGameScenePanelManger::isCurLevelGameTeach);
    EXPECT_FALSE(board()->getIsGameTeach());
    EXPECT_TRUE(KLMapScene::CanClickBtn);
  }
}

// The first step that lets a piece move, else the first step, gets a drag the hand does not
// show: the allowed piece to another neighbour (one that makes a run when there is one), or,
// with an item to apply, a touch on a neighbour of its cell.
TEST_F(TeachTest, AMoveOffTheScriptNeverMovesAStepOnNorHoldsThePlayer) {
  for (const TeachStage& t : kTeachStages) {
    SCOPED_TRACE("stage " + std::to_string(t.stage));
    ASSERT_TRUE(startTaught(t.stage));
    bool strayed = false;
    while (teach()->isActive()) {
      const TeachStep& current = *teach()->getCurrentStep();
      const int step = teach()->getStep();
      if (!strayed && (current.allowed.valid() || !teachStep(t.kind, t.stage, step + 1))) {
        strayed = true;
        ASSERT_TRUE(settle());
        // With an item selected a touch applies it: the stray touch starts beside the cell.
        const bool item = current.waits == TeachEvent::ItemApplied;
        const TeachCell from = current.allowed.valid() ? current.allowed : TeachCell{0, 0};
        const TeachCell wrong = strayFrom(from, current.hand.to);
        if (item)
          drag(wrong, from);
        else
          drag(from, wrong);
        advance(1.2f);
        ASSERT_TRUE(settle());
        if (!teach()->isActive()) {
          EXPECT_TRUE(KLMapScene::CanClickBtn) << "closed, but the HUD stays dead";
          break;
        }
        ASSERT_EQ(teach()->getStep(), step) << "a swap the hand did not show moved the step on";
        continue;
      }
      doTeachStep(current);
      ASSERT_TRUE(!teach()->isActive() || teach()->getStep() == step + 1) << "step " << step << " did not move on";
    }
    EXPECT_TRUE(strayed);
    EXPECT_TRUE(done(t));
    EXPECT_TRUE(KLMapScene::CanClickBtn);
    EXPECT_FALSE(board()->getIsGameTeach()) << "the board still takes only the tutorial's cell";
  }
}

// The map's own tutorial layer: no board, one step that only the task button ends.
TEST_F(TeachTest, TheDailyTaskTutorialOnTheMapEndsOnlyWithTheTaskButton) {
  launch();
  auto* layer = KLGameTeach::create();
  startScene(layer);
  layer->StartGameTeach(GameTeachXinShouTask);
  frames(1);
  EXPECT_FALSE(KLMapScene::CanClickBtn);
  EXPECT_EQ(find<eng::ui::Text>("GameTeachAni/Text_TeachShuoMing")->getString(), KLStringManger::getString(52));
  EXPECT_FALSE(find("GameTeachAni/jiaoxuexiayibu"));
  EXPECT_FALSE(find("GameTeachAni/jiaoxueguanbi"));
  eng::Node* hand = layer->getChildByName("handAni");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->getPosition(), eng::Vec2(440, 450));
  EXPECT_GT(hand->getNumberOfRunningActions(), 0u) << "the hand does not blink";
  EXPECT_EQ(KLGameTeach::GetCanMovePos(), eng::Vec2(-1, -1));
  for (TeachEvent other : {TeachEvent::NextButton, TeachEvent::CloseButton, TeachEvent::GuidedSwap,
                           TeachEvent::ItemApplied, TeachEvent::ItemButton})
    KLGameTeach::GotoNextGameTeachBtn(other);
  EXPECT_TRUE(layer->isActive()) << "an event it does not wait for ended it";
  KLGameTeach::GotoNextGameTeachBtn(TeachEvent::TaskButton);
  EXPECT_FALSE(layer->isActive());
  EXPECT_TRUE(KLMapScene::CanClickBtn);
  EXPECT_EQ(KLBaseDataCenter::loadDataByKey("XinShouTaskGameTeach"), 1);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
