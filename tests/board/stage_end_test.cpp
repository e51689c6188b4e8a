/*
 * Checks how a stage ends: won or lost on the last move, left to the clock on timed stages, and
 * closed by bonus time, which turns the remaining moves into special pieces. Boards are started so
 * that the first turn end has passed, or that turn end is triggered with useHolyLightItem, and are
 * then stepped until a state flag changes. On stages counted by moves that first turn end already
 * costs one move, so a board is given one more than the test wants to have left.
 */
#include "tests/board/board_fixture.h"

namespace {

using StageEndTest = BoardTest;

StageText lastMoveBoard(int redTarget, int stage = 1) {
  StageText text;
  // Dragging the red piece at (1,1) down to (0,1) completes the run on row 0 and removes three red
  // pieces.
  text.pieces = {"-----", "-----", "-----", "-1---", "1-1--"};
  text.moves = 2;  // the first turn end takes one
  text.targets = {0, redTarget, 0, 0, 0, 0, 0, 0, 0};
  text.stage = stage;
  return text;
}

TEST_F(StageEndTest, ALastMoveThatCompletesTheTargetsWins) {
  KLBoardHooks hooks;
  // With this hook set the host is in charge of bonus time. Doing nothing here holds the board at
  // its beginning, so the stage is not over when checked below.
  hooks.showTimeBegins = [] {};
  start(lastMoveBoard(3), hooks);
  EXPECT_EQ(board->getMoveCount(), 1);
  drag(1, 1, -1, 0);
  ASSERT_TRUE(stepUntil([&] { return board->getShowTime(); }));
  EXPECT_FALSE(board->getGameOver());
  EXPECT_EQ(board->getMoveCount(), 0);
  EXPECT_EQ(board->getNeedToRemoveSprite(1), 0);
  EXPECT_FALSE(board->getStageOver()) << "only bonus time ends the stage";
}

TEST_F(StageEndTest, ALastMoveThatLeavesTargetsOpenLosesUntilMovesAreAdded) {
  // The run takes only three of 50 red pieces, so the target is still open when the moves reach 0.
  start(lastMoveBoard(50));
  drag(1, 1, -1, 0);
  ASSERT_TRUE(stepUntil([&] { return board->getGameOver(); }));
  EXPECT_FALSE(board->getShowTime());
  EXPECT_EQ(board->getMoveCount(), 0);
  EXPECT_TRUE(board->isNotTouchMoved(at(2, 2))) << "no piece moves";
  board->addMoveCount(5);
  EXPECT_EQ(board->getMoveCount(), 5);
  EXPECT_FALSE(board->getGameOver());
  // Moves are capped: 998 + 3 would be 1001 but gives 999.
  board->setMoveCount(998);
  board->addMoveCount(3);
  EXPECT_EQ(board->getMoveCount(), 999);
}

// No swap on a Latin square makes a run of three. The lost board is not
// searched for moves; once moves are added it must not show settled and open
// to touch for even one frame before its reshuffle starts.
TEST_F(StageEndTest, MovesAddedToALostBoardWithoutAMoveStartTheReshuffleAtOnce) {
  StageText text;
  // For example, swapping the first two pieces of the top row gives 102 above 120 and 201: the
  // left column then reads 1, 1, 2, one short of a run.
  text.pieces = {"012", "120", "201"};
  text.moves = 1;  // the first turn end takes it
  start(text);
  ASSERT_TRUE(board->getGameOver());
  board->addMoveCount(5);
  EXPECT_FALSE(board->isBoardReady()) << "the reshuffle has not started";
  EXPECT_FALSE(board->isSettled());
  EXPECT_FALSE(board->isTouchAllowed());
  step();
  EXPECT_FALSE(board->isSettled() && board->isTouchAllowed());
}

TEST_F(StageEndTest, TimedStagesLeaveTheEndToTheClock) {
  start(lastMoveBoard(3, 10));
  drag(1, 1, -1, 0);
  ASSERT_TRUE(stepUntil([&] { return board->getNeedToRemoveSprite(1) == 0; }));
  ASSERT_TRUE(settle());
  stepSeconds(0.5f);
  EXPECT_FALSE(board->getShowTime());
  EXPECT_FALSE(board->getGameOver());
  // Neither the first turn end nor the drag took a move, so the 2 from the board text remain.
  EXPECT_EQ(board->getMoveCount(), 2);
}

TEST_F(StageEndTest, AMeteorTargetEndsTheStageWithTheLastMeteor) {
  StageText text = lastMoveBoard(0);
  text.kinds = {"00000", "00000", "00000", "40000", "00000"};
  text.targets = {0, 0, 0, 0, 0, 0, 0, 0, 1};
  // One move goes at the first turn end and one with the drag, which leaves the 3 checked below.
  text.moves = 5;
  KLBoardHooks hooks;
  hooks.showTimeBegins = [] {};
  start(text, hooks);
  at(1, 0)->setBlockCount(1);
  drag(1, 1, -1, 0);  // the run's left end hits the meteor above it
  ASSERT_TRUE(stepUntil([&] { return board->getShowTime(); }));
  EXPECT_EQ(board->getNeedToRemoveSprite(8), 0);
  EXPECT_EQ(board->getMoveCount(), 3);
}

// Bonus time: each move left becomes a stripe or a cross, then they all go off.
TEST_F(StageEndTest, BonusTimeTurnsTheMovesLeftIntoSpecialPiecesAndSetsThemOff) {
  // With 0 moves left there are no streaks, but the piece already on the board must still go off.
  for (int movesLeft : {5, 0}) {
    SCOPED_TRACE(movesLeft);
    std::vector<std::pair<int, float>> streaks;
    KLBoardHooks hooks;
    hooks.showTimeBegins = [] {};
    hooks.createShowTimeAni = [&](int cell, float delay, eng::Vec2) { streaks.emplace_back(cell, delay); };
    StageText text;
    text.pieces = {"-----", "-----", "-----", "-----", "-----"};
    text.moves = movesLeft + 1;
    // With no targets open, the first turn end leads straight to bonus time.
    text.targets = {};
    load(text, hooks);
    at(2, 2)->setDisplayMode(DisplayMode::HolyLight);
    board->useHolyLightItem(false);
    ASSERT_TRUE(stepUntil([&] { return board->getShowTime(); }));
    EXPECT_EQ(board->getMoveCount(), movesLeft);
    board->makeShowTime();
    ASSERT_EQ(static_cast<int>(streaks.size()), movesLeft);
    // Each gap is shorter than the last. With 5 moves left the step is 0.2 / 6, so the delays add
    // up to 0.2, 0.367, 0.5, 0.6 and 0.667.
    const float step = 0.2f / (movesLeft + 1);
    float expected = 0;
    for (int i = 0; i < movesLeft; ++i) {
      expected += 0.2f - i * step;
      EXPECT_NEAR(streaks[i].second, expected, 1e-5) << "streak " << i;
      // Stands in for the host, which reports each streak's arrival. A cell number is row * 5 +
      // column, so 13 means row 2, column 3.
      board->showTimeCallback(streaks[i].first);
      const DisplayMode mode = board->pieceAt(streaks[i].first / 5, streaks[i].first % 5)->getDisplayMode();
      EXPECT_TRUE(mode == DisplayMode::Horizontal || mode == DisplayMode::Vertical || mode == DisplayMode::Cross);
    }
    EXPECT_EQ(board->getMoveCount(), 0);
    // Stops 0.05 seconds before the special pieces are due.
    stepSeconds(expected + 0.95f);
    EXPECT_NE(at(2, 2), nullptr) << "nothing goes off before the last streak plus one second";
    EXPECT_EQ(modeAt(2, 2), DisplayMode::HolyLight);
    ASSERT_TRUE(stepUntil([&] { return board->getStageOver(); }, 1200));
    EXPECT_FALSE(board->isHaveEffectCrush()) << "cascades' special pieces went off too";
    EXPECT_FALSE(board->getGameOver());
    eng::Director::getInstance()->reset();
  }
}

TEST_F(StageEndTest, WithoutAHostBonusTimeRunsOnItsOwn) {
  StageText text;
  text.pieces = {"-----", "-----", "-----", "-----", "-----"};
  // One move goes at the first turn end, which leaves three to be turned into special pieces.
  text.moves = 4;
  text.targets = {};
  load(text);
  board->useHolyLightItem(false);
  ASSERT_TRUE(stepUntil([&] { return board->getStageOver(); }, 1200));
  EXPECT_EQ(board->getMoveCount(), 0);
  EXPECT_GT(board->getTotolScore(), 0) << "three specials went off";
}

TEST_F(StageEndTest, ASpecialPieceHiddenInAHoleDoesNotHoldBonusTimeOpen) {
  StageText text;
  text.pieces = {"-----", "-----", "-----", "-----", "-----"};
  text.kinds = {"20000", "00000", "00000", "00000", "00000"};
  text.moves = 1;
  text.targets = {};
  load(text);
  // The stripe is set on the hole's own cell. If it counted as a special piece still to go off,
  // the stage would never end.
  at(4, 0)->setDisplayMode(DisplayMode::Vertical);
  board->useHolyLightItem(false);
  ASSERT_TRUE(stepUntil([&] { return board->getStageOver(); }, 600));
  // Still a stripe after the end, so it never went off.
  EXPECT_EQ(modeAt(4, 0), DisplayMode::Vertical);
}

}  // namespace
