// Every tutorial walked through as its hand shows it, and with one move off its script: it
// moves on only on the event a step waits for, never holds the player, and is stored done.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/sprite.h"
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

// The box around a node's content, on the screen.
eng::Rect screenBox(const eng::Node* node) {
  const eng::Rect local(eng::Vec2::ZERO, node->getContentSize());
  const eng::Vec2 a = node->convertToWorldSpace(local.origin);
  const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(local.getMaxX(), local.getMaxY()));
  return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

eng::Rect cellBox(eng::Vec2 centre) { return eng::Rect(centre.x - 26, centre.y - 26, 52, 52); }

// Every step of every tutorial: the text box (its bubble and the guide beside it) leaves in
// view the cells the step uncovers, the cell it lets the player touch, the hand's path and
// the spot it points at.
TEST_F(TeachTest, NoStepsTextBoxCoversItsCellsItsHandOrItsSpot) {
  for (const TeachStage& t : kTeachStages) {
    ASSERT_TRUE(startTaught(t.stage));
    while (teach()->isActive()) {
      const TeachStep& step = *teach()->getCurrentStep();
      SCOPED_TRACE("stage " + std::to_string(t.stage) + ", step " + std::to_string(teach()->getStep()));
      std::vector<eng::Rect> box;
      for (const char* part : {"GameTeachAni/Image_Bubble", "GameTeachAni/Image_Pu"}) {
        eng::Node* node = find(part);
        ASSERT_NE(node, nullptr) << part;
        box.push_back(screenBox(node));
      }
      std::vector<std::pair<std::string, eng::Rect>> kept;
      auto cell = [&](const char* what, TeachCell c) {
        if (!c.valid()) return;
        const eng::Vec2 at = board()->convertToWorldSpace(board()->positionOfItem(c.row, c.col)) + step.cellShift;
        kept.emplace_back(std::string(what) + " (" + std::to_string(c.row) + "," + std::to_string(c.col) + ")",
                          cellBox(at));
      };
      for (const TeachCell& c : step.cells) cell("uncovered cell", c);
      cell("allowed cell", step.allowed);
      cell("hand's start", step.hand.from);
      cell("hand's end", step.hand.to);
      if (step.hand.kind == TeachHand::Kind::PointScreen) kept.emplace_back("hand's spot", cellBox(step.hand.at));
      if (step.hole.picture) {
        const eng::Size size = eng::Sprite::createWithSpriteFrameName(step.hole.picture)->getContentSize();
        kept.emplace_back(step.hole.picture, eng::Rect(step.hole.at.x - size.width / 2, step.hole.at.y - size.height / 2,
                                                       size.width, size.height));
      }
      for (const auto& [what, r] : kept)
        for (const eng::Rect& b : box) EXPECT_FALSE(b.intersectsRect(r)) << "the box covers the " << what;
      doTeachStep(step);
    }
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
