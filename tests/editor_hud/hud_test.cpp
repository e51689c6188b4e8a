// The test-play HUD over real boards, stepped headless at 1/60 s; touches go in at design
// points, where a player's finger would land.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/board_scene.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/services/random.h"
#include "game/board/kl_game_layer.h"
#include "engine/services/clock.h"
#include "game/editor/kl_game_ui_scene.h"
#include "game/editor/kl_stage_edit.h"
#include "game/play/kl_game_scene.h"
#include "tests/support/game_test.h"

namespace {

// The buttons' centres: hammer, bomb, clear colour, previous, next, back.
const eng::Vec2 kHammer(20, 20), kBomb(100, 20), kClearColour(180, 20), kPrevious(240, 20), kNext(320, 20),
    kBack(400, 20);

// Looks only at direct children, in child order, and returns the first that is a T or derives from
// it. Null means there is none, which the editor checks below use as a result in itself.
template <class T>
T* childOf(eng::Node* parent) {
  for (eng::Node* child : parent->getChildren())
    if (auto* found = dynamic_cast<T*>(child)) return found;
  return nullptr;
}

// Base of the HUD tests. A test opens a board through openStage or openFixture, acts with tap and
// drag, and steps frames before it reads a label, because the HUD refreshes its texts while frames
// run.
class HudTest : public gbtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A fixed seed, so that draws from this generator repeat from one run to the next.
    eng::rng::srand48(11);
  }

  // The program's board-only scene of a stage, running and settled.
  void openStage(int stage) {
    // A failed ASSERT in a void helper returns from the helper alone; the test that called it
    // carries on.
    std::string error;
    eng::Scene* scene = app::createBoardScene(stage, error);
    ASSERT_NE(scene, nullptr) << error;
    eng::Director::getInstance()->runWithScene(scene);
    step();
    // settle() reads board, so the pointers have to be fetched before it is called.
    pickUp();
    ASSERT_TRUE(settle());
  }

  // A board of a few rows of digits (top row first) under the HUD, started as the editor's
  // test play starts it: the moves as entered.
  void openFixture(const std::vector<std::string>& rows, int moves, std::array<int, kTargetCount> targets) {
    // The width comes from the first row, so rows must not be empty and all of them need the same
    // length.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    pieces_.assign(width * height, 0);
    plain_.assign(width * height, 0);
    // The text has its top row first while board row 0 is the bottom one, so the rows are flipped.
    // In a 5 by 5 board, rows[3][2] lands at index (5 - 1 - 3) * 5 + 2 = 7, which is row 1, column
    // 2.
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) pieces_[(height - 1 - r) * width + c] = rows[r][c] - '0';
    board = KLGameLayer::create();
    board->setStageNum(1);
    hud = KLGameUIScene::create();
    hud->setGameLayer(board, 1);
    // 2000 is the score that getStageScore() later returns. The all-zero grid serves for three of
    // the board's layers, which leaves the pieces as the only layer with content.
    ASSERT_TRUE(board->initStage(width, height, 2000, moves, 6, 5, targets.data(), plain_.data(), plain_.data(),
                                 plain_.data(), pieces_.data()));
    board->useHolyLightItem(false);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(board);
    scene->addChild(hud);
    eng::Director::getInstance()->runWithScene(scene);
    // One frame only: unlike openStage, this returns before the board has settled, so a test can
    // wait for the state it is after.
    step();
  }

  // The board and the HUD of the running scene.
  void pickUp() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    board = childOf<KLGameLayer>(scene);
    hud = childOf<KLGameUIScene>(scene);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(hud, nullptr);
  }

  // The frame length is fixed, so 60 steps are one second of play however fast the machine runs.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Director::getInstance()->stepFrame(1.0f / 60);
  }
  // The condition is tested before each frame, so one that already holds costs no frame, and once
  // more at the end for the result. It therefore has to be free of side effects.
  bool stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) step();
    return done();
  }
  // Both conditions are needed before a test may touch the board. The limit of 1200 frames is 20
  // seconds of play.
  bool settle() {
    return stepUntil([this] { return board->isSettled() && board->isTouchAllowed(); }, 1200);
  }
  // Press and release share touch id 1 and come with no frame between them.
  void tap(const eng::Vec2& at) {
    auto* input = eng::Director::getInstance()->getEventDispatcher();
    input->injectTouchBegan(1, at);
    input->injectTouchEnded(1, at);
  }
  // Moves the finger by 53 points for each cell, in a single move event. Rows count from the
  // bottom, so a positive dRow goes up; (1, 2, 0, 1) pulls the piece at row 1, column 2 one cell
  // to the right.
  void drag(int row, int col, int dRow, int dCol) {
    auto* input = eng::Director::getInstance()->getEventDispatcher();
    const eng::Vec2 from = board->positionOfItem(row, col);
    const eng::Vec2 to = from + eng::Vec2(53.0f * dCol, 53.0f * dRow);
    input->injectTouchBegan(1, from);
    input->injectTouchMoved(1, to);
    input->injectTouchEnded(1, to);
  }

  // Borrowed from the running scene, not owned. After a stage switch they still point at the old
  // scene's nodes until pickUp() is called.
  KLGameLayer* board = nullptr;
  KLGameUIScene* hud = nullptr;

 private:
  // Members rather than locals, so the pointers given to initStage stay valid after openFixture
  // returns.
  std::vector<int> pieces_, plain_;
};

// Three reds a swap away: (1, 2) to the right makes "111" in the second row from the
// bottom. The other rows repeat no colour three times in a line.
const std::vector<std::string> kRedSwap = {
    "34534",
    "45345",
    "53453",
    "11414",
    "45345",
};

TEST_F(HudTest, TheLabelsShowTheStageTheMovesTheComboAndTheTargets) {
  openStage(1);
  EXPECT_EQ(hud->getStageLabel()->getString(), "关卡：1");
  EXPECT_EQ(hud->getMovesLabel()->getString(), "剩余步数：20") << "the first turn end takes the extra move";
  // Settling may already have made combos, so the expected number is read from the board and not
  // written down.
  EXPECT_EQ(hud->getComboLabel()->getString(), "连击数：" + std::to_string(board->getComboCount()));
  EXPECT_EQ(hud->getScoreLabel()->getString(), "得分：0");
  EXPECT_EQ(hud->getBossLabel()->getString(), "") << "no boss line on an ordinary stage";
  EXPECT_EQ(hud->getTargetLabel(0)->getString(), "10");
  EXPECT_TRUE(hud->getTargetIcon(0)->isVisible());
  // Stage 1 asks for target 0 alone; a target with nothing to collect has its icon hidden.
  for (int i = 1; i < kTargetCount; ++i) EXPECT_FALSE(hud->getTargetIcon(i)->isVisible()) << "target " << i;
  EXPECT_FALSE(hud->getResultLabel()->isVisible());
}

TEST_F(HudTest, MovesEnteredInTheEditorShowOneLessAfterTheFirstTurnEnd) {
  openFixture(kRedSwap, 20, {0, 30});
  ASSERT_TRUE(settle());
  step();  // the HUD was made before the board was loaded: it reads the board a frame later
  EXPECT_EQ(hud->getMovesLabel()->getString(), "剩余步数：19");
  // Swaps the 4 at column 2 with the 1 at column 3, which turns 11414 into 11144. The swap makes a
  // match and so costs a move: 19 becomes 18.
  drag(1, 2, 0, 1);
  ASSERT_TRUE(settle());
  step();
  EXPECT_EQ(board->getMoveCount(), 18);
  EXPECT_EQ(hud->getMovesLabel()->getString(), "剩余步数：18");
}

TEST_F(HudTest, TheStarsMarkTheThirdTheHalfAndTheWholeOfTheThreeStarScore) {
  openFixture(kRedSwap, 20, {0, 3});
  ASSERT_TRUE(settle());
  ASSERT_EQ(board->getStageScore(), 2000);
  // A star needs more than its share of 2000, not just the share itself. A third is 666.67, so 667
  // is the first score with one star; 1000 and 2000 still miss the next star, which 1001 and 2001
  // get.
  const std::pair<int, const char*> cases[] = {
      {0, ""},           {666, ""},           {667, "    ★"},  {1000, "    ★"},
      {1001, "    ★★"}, {2000, "    ★★"}, {2001, "    ★★★"},
  };
  for (auto [score, stars] : cases) {
    board->setTotolScore(score);
    step();
    EXPECT_EQ(hud->getScoreLabel()->getString(), "得分：" + std::to_string(score) + stars) << score;
  }
}

TEST_F(HudTest, ATimedStageShowsTheBossLineAndNoTargetNumbers) {
  openStage(10);
  // The targets start at index 6 of a stage's table row. The boss line shows their sum, while the
  // icons still follow the single entries.
  const int* row = stageRow(10);
  int sum = 0;
  for (int i = 0; i < kTargetCount; ++i) sum += row[6 + i];
  ASSERT_GT(sum, 0);
  EXPECT_TRUE(hud->getBossStage());
  EXPECT_EQ(hud->getBossLabel()->getString(), "Boss剩余血量：" + std::to_string(sum));
  EXPECT_EQ(hud->getClockLabel()->getString(), "剩余时间：90") << "stage 10's clock";
  for (int i = 0; i < kTargetCount; ++i) {
    EXPECT_EQ(hud->getTargetLabel(i)->getString(), "") << "target " << i;
    EXPECT_EQ(hud->getTargetIcon(i)->isVisible(), row[6 + i] > 0) << "target " << i;
  }
}

TEST_F(HudTest, ACompletedTargetHidesItsIconAndTheWinShowsOnceBonusTimeEnds) {
  // The first turn end takes one of the two moves. The three 1s lined up by the remaining swap are
  // enough to bring target 1 from 3 to 0.
  openFixture(kRedSwap, 2, {0, 3, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(settle());
  EXPECT_TRUE(hud->getTargetIcon(1)->isVisible());
  EXPECT_EQ(hud->getTargetLabel(1)->getString(), "3");
  drag(1, 2, 0, 1);
  ASSERT_TRUE(stepUntil([this] { return board->getShowTime(); }, 600));
  step();
  EXPECT_FALSE(hud->getTargetIcon(1)->isVisible());
  EXPECT_EQ(hud->getTargetLabel(1)->getString(), "0");
  EXPECT_FALSE(hud->getResultLabel()->isVisible()) << "bonus time still to come";
  ASSERT_TRUE(stepUntil([this] { return board->getStageOver(); }, 1800));
  step();
  EXPECT_TRUE(hud->getResultLabel()->isVisible());
  EXPECT_EQ(hud->getResultLabel()->getString(), "胜利！点返回。");
}

TEST_F(HudTest, TheLossShowsWhenTheMovesRunOut) {
  // The only move goes with the first turn end, so the stage is lost without a single swap.
  openFixture(kRedSwap, 1, {0, 3});
  ASSERT_TRUE(stepUntil([this] { return board->getGameOver(); }, 600));
  step();
  EXPECT_TRUE(hud->getResultLabel()->isVisible());
  EXPECT_EQ(hud->getResultLabel()->getString(), "失败！点返回。");
  EXPECT_TRUE(hud->getTargetIcon(1)->isVisible()) << "the target is still open";
}

TEST_F(HudTest, TheItemButtonsSelectTheirItemOnRelease) {
  openStage(1);
  const std::pair<eng::Vec2, int> cases[] = {
      {kHammer, KLGameLayer::kHammer}, {kBomb, KLGameLayer::kCrossBomb}, {kClearColour, KLGameLayer::kLollipop}};
  for (auto [at, item] : cases) {
    // Drops the item chosen in the case before, which would otherwise fail the check made after
    // the press.
    board->setUesItemType("");
    auto* input = eng::Director::getInstance()->getEventDispatcher();
    input->injectTouchBegan(1, at);
    EXPECT_EQ(board->getActiveItem(), KLGameLayer::kNoItem) << "not on the press";
    input->injectTouchEnded(1, at);
    EXPECT_EQ(board->getActiveItem(), item) << at.x;
  }
}

TEST_F(HudTest, TheHammerButtonThenATouchOnAPieceRemovesIt) {
  openStage(1);
  const int moves = board->getMoveCount();
  // Holds the piece beyond its removal from the board, so that its parent can still be read
  // afterwards.
  eng::RefPtr<KLCrushSprite> piece(board->pieceAt(3, 3));
  tap(kHammer);
  // The button only arms the hammer; this touch picks the piece it falls on.
  tap(board->positionOfItem(3, 3));
  step(static_cast<int>(0.7f * 60));
  EXPECT_FALSE(piece->getIsNeedRemove()) << "the hammer takes 0.8 s to fall";
  ASSERT_TRUE(stepUntil([&] { return piece->getParent() == nullptr; }, 120));
  ASSERT_TRUE(settle());
  EXPECT_NE(board->pieceAt(3, 3), piece.get());
  EXPECT_EQ(board->getActiveItem(), KLGameLayer::kNoItem);
  EXPECT_EQ(hud->getMovesLabel()->getString(), "剩余步数：" + std::to_string(moves)) << "items count no move";
}

TEST_F(HudTest, PreviousAndNextOpenTheNeighbouringStageWithinTheTables) {
  // At either end of the tables the button opens the same stage again, 1 from 1 and the last from
  // the last. That is still a new scene, which the comparison with the old one checks.
  const struct {
    int stage;
    eng::Vec2 button;
    int opened;
  } cases[] = {
      {7, kNext, 8}, {7, kPrevious, 6}, {1, kPrevious, 1}, {kStageCount, kNext, kStageCount},
  };
  for (const auto& c : cases) {
    openStage(c.stage);
    // Kept for comparison only and not dereferenced after the switch.
    eng::Scene* before = eng::Director::getInstance()->getRunningScene();
    tap(c.button);
    step();
    ASSERT_NE(eng::Director::getInstance()->getRunningScene(), before) << "stage " << c.stage;
    pickUp();
    EXPECT_EQ(board->getStageNum(), c.opened) << "from stage " << c.stage;
    step();
    EXPECT_EQ(hud->getStageLabel()->getString(), "关卡：" + std::to_string(c.opened));
  }
}

// The clock of a timed stage runs on the game's clock from the moment the board is ready,
// and a stage the board leaves to the clock is decided by it.
TEST_F(HudTest, ATimedStageRunsOnItsClockAndIsLostWhenItRunsOut) {
  openStage(5);
  step();
  EXPECT_EQ(hud->getClockLabel()->getString(), "剩余时间：60");
  // Moves the game's clock without stepping frames; the step after it lets the HUD read the new
  // time, 60 - 45 = 15.
  eng::clock::advance(45);
  step();
  EXPECT_EQ(hud->getClockLabel()->getString(), "剩余时间：15");
  // The extra move on top of the table's limit is still there, because no turn end takes it on a
  // timed stage.
  EXPECT_EQ(hud->getMovesLabel()->getString(), "剩余步数：" + std::to_string(stageRow(5)[MoveLimitField] + 1))
      << "a timed stage counts no move";
  EXPECT_FALSE(hud->getResultLabel()->isVisible());
  // 45 + 15 uses up the 60 seconds exactly, and reaching zero is enough to lose.
  eng::clock::advance(15);
  step();
  EXPECT_EQ(hud->getClockLabel()->getString(), "剩余时间：0");
  EXPECT_EQ(hud->getResultLabel()->getString(), "失败！点返回。");
  EXPECT_TRUE(hud->getResultLabel()->isVisible());
}

TEST_F(HudTest, AnOrdinaryStageHasNoClock) {
  openStage(7);
  // Longer than the 60 and 90 seconds of the timed stages above, so a clock running unseen would
  // have decided the stage.
  eng::clock::advance(100);
  step();
  EXPECT_EQ(hud->getClockLabel()->getString(), "");
  EXPECT_FALSE(hud->getResultLabel()->isVisible());
}

TEST_F(HudTest, BackOpensTheStageEditorInTestMode) {
  openStage(3);
  // The flag is static and could still be set from elsewhere; clearing it first proves that the
  // button sets it.
  KLGameScene::setEdite(false);
  tap(kBack);
  step();
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  EXPECT_NE(childOf<KLStageEdit>(scene), nullptr);
  EXPECT_TRUE(KLGameScene::isEdite()) << "so that its Play test-plays";
}

// A second tap while the next stage is on its way does nothing.
TEST_F(HudTest, OneStageSwitchPerHud) {
  openStage(7);
  std::vector<int> opened;
  // Records the stage instead of opening it, so this HUD stays in place to receive the taps that
  // follow.
  hud->setStageSwitch([&opened](int stage) { opened.push_back(stage); });
  auto* input = eng::Director::getInstance()->getEventDispatcher();
  // Four taps within one frame. The first asks for 7 + 1 = 8 and uses up the HUD's one switch, so
  // the later ones, Back included, add nothing.
  for (const eng::Vec2& at : {kNext, kNext, kPrevious, kBack}) {
    input->injectTouchBegan(1, at);
    input->injectTouchEnded(1, at);
  }
  step();
  EXPECT_EQ(opened, std::vector<int>{8});
  EXPECT_EQ(childOf<KLStageEdit>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

}  // namespace
