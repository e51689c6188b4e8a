/*
 * Plays drags, touches and idle time on small stages written as text and checks how the board
 * handles swaps, hints, tutorials and a stage without moves. StageText strings run from the top
 * row down, so the last string is row 0; drag() takes a cell and then a step in rows and columns.
 * Tests set up a stage, inject input and advance frames with step() or settle(). The grid changes
 * ahead of the animations, so at() shows the logical result, while positions, parents and running
 * actions show what is on screen.
 */
#include "tests/board/board_fixture.h"

namespace {

using SwapTest = BoardTest;

eng::EventDispatcher* input() { return eng::Director::getInstance()->getEventDispatcher(); }

// Cells without a piece are skipped. Pieces already taken out of the grid are not seen, even if
// they are still animating on screen.
bool anyPieceMoving(KLGameLayer* board) {
  for (int r = 0; r < board->getBoardHeight(); ++r)
    for (int c = 0; c < board->getBoardWidth(); ++c)
      if (board->pieceAt(r, c) && board->pieceAt(r, c)->getNumberOfRunningActions() > 0) return true;
  return false;
}

// A board where (1,1) dragged down makes a red run of three along the bottom row.
StageText oneMoveBoard() {
  StageText text;
  text.pieces = {"-----", "-----", "-----", "-1---", "1-1--"};
  return text;
}

TEST_F(SwapTest, DraggingOffTheBoardEndsTheTouchWithoutAMove) {
  start(oneMoveBoard());
  const int moves = board->getMoveCount();
  // Row 4 is the top row, so a step of one row up leaves the board.
  drag(4, 2, 1, 0);
  // The board is busy and refuses touches although nothing moves, so the test has to let it settle
  // before it compares the move count.
  EXPECT_TRUE(board->isBusy());
  EXPECT_FALSE(board->isTouchAllowed());
  EXPECT_FALSE(anyPieceMoving(board));
  ASSERT_TRUE(settle(5));
  EXPECT_EQ(board->getMoveCount(), moves);
}

TEST_F(SwapTest, ABarBetweenTwoPiecesStopsTheDragAcrossIt) {
  StageText text = oneMoveBoard();
  // In row 0, moving the 1 from column 1 to column 2 would put 1s in columns 2, 3 and 4. A run is
  // waiting there, so the missing swap is down to the bar.
  text.pieces = {"11-1-", "-----", "-----", "-----", "-1211"};
  // The 1 in the last string puts a bar between columns 1 and 2 of row 0.
  text.vBars = {"00000", "00000", "00000", "00000", "01000"};
  start(text);
  KLCrushSprite* red = at(0, 1);
  drag(0, 1, 0, 1);
  step();
  EXPECT_EQ(at(0, 1), red) << "no swap across the bar";
  EXPECT_FALSE(anyPieceMoving(board));
  EXPECT_TRUE(board->isTouchAllowed());
  // Direction 4 is right and 3 is left, and false means a bar is in the way. The same bar is
  // reported from both of its neighbours, while (0,2) stays open to the right.
  EXPECT_FALSE(board->getCrushWall(at(0, 1), 4));
  EXPECT_FALSE(board->getCrushWall(at(0, 2), 3));
  EXPECT_TRUE(board->getCrushWall(at(0, 2), 4));
  EXPECT_TRUE(board->getCrushWall(at(0, 0), 3)) << "the left edge of the board has no bar";
}

TEST_F(SwapTest, ALockedTargetLeavesTheTouchFreeToSwapTheOtherWay) {
  StageText text;
  text.pieces = {"-----", "-----", "-----", "1-11-", "-1---"};
  text.kinds = {"00000", "00000", "00000", "00000", "00000"};
  // Row 0, column 2: the right neighbour of the red piece.
  text.kinds[4][2] = '1';
  start(text);
  const int moves = board->getMoveCount();
  KLCrushSprite* red = at(0, 1);
  const eng::Vec2 from = board->positionOfItem(0, 1);
  input()->injectTouchBegan(1, from);
  input()->injectTouchMoved(1, from + eng::Vec2(53, 0));  // towards the locked piece
  // A refused direction must neither lock the board nor use up the touch, or the move upwards that
  // follows would be ignored.
  EXPECT_FALSE(board->isBusy());
  EXPECT_EQ(at(0, 1), red);
  // The offset is again taken from the starting point, so the finger is now straight above (0,1).
  // Red lands in (1,1) and fills the gap in 1-11.
  input()->injectTouchMoved(1, from + eng::Vec2(0, 53));  // up: makes the run in row 1
  input()->injectTouchEnded(1, from + eng::Vec2(0, 53));
  EXPECT_EQ(at(1, 1), red);
  ASSERT_TRUE(settle());
  EXPECT_EQ(board->getMoveCount(), moves - 1);
}

TEST_F(SwapTest, ASwapWithoutARunGoesBackAndCostsNothing) {
  StageText text = oneMoveBoard();
  text.pieces = {"-----", "-----", "-----", "-1---", "11---"};
  start(text);
  KLCrushSprite* a = at(0, 0);
  KLCrushSprite* b = at(0, 1);
  drag(0, 0, 0, 1);  // same colour: no new run
  // The grid has both pieces in their old cells while the sprites still travel there and back, so
  // the attempt shows only in their positions.
  EXPECT_EQ(at(0, 0), a);
  EXPECT_TRUE(anyPieceMoving(board));
  // 12 frames are 0.2 s, the time of one leg.
  step(12);
  EXPECT_EQ(a->getPosition(), board->positionOfItem(0, 1)) << "there";
  step(12);
  EXPECT_EQ(a->getPosition(), board->positionOfItem(0, 0)) << "and back";
  EXPECT_EQ(b->getPosition(), board->positionOfItem(0, 1));
  ASSERT_TRUE(settle());
  EXPECT_EQ(board->getMoveCount(), 19);
  EXPECT_EQ(board->getComboCount(), 1);
}

TEST_F(SwapTest, ASwapThatMakesTwoRunsCountsOneMove) {
  StageText text;
  text.pieces = {"-----", "-2---", "-2---", "-1---", "121--"};
  start(text);
  const int moves = board->getMoveCount();
  // The 1 at (1,1) trades places with the 2 below it: row 0 becomes 1 1 1, and column 1 holds 2s
  // in rows 1 to 3.
  drag(1, 1, -1, 0);
  ASSERT_TRUE(stepUntil([&] { return board->getComboCount() > 1; }));
  // The count rests at 1 and both runs are added in the same step, so the first value seen above 1
  // is 1 + 2 = 3.
  EXPECT_EQ(board->getComboCount(), 3) << "the red row and the yellow column";
  ASSERT_TRUE(settle());
  EXPECT_EQ(board->getMoveCount(), moves - 1);
}

TEST_F(SwapTest, SevenIdleSecondsShowAHintThatTheNextTouchStops) {
  start(oneMoveBoard());
  stepSeconds(6.0f);
  EXPECT_FALSE(board->isHintShowing());
  // Together with the 6 s above this makes 7.1 s, just past the limit.
  stepSeconds(1.1f);
  ASSERT_TRUE(board->isHintShowing());
  const auto& hint = board->getHintList();
  ASSERT_EQ(hint.size(), 3u);
  step(10);
  for (const auto& p : hint) {
    EXPECT_EQ(p->getImgIndex(), 1);
    EXPECT_GT(p->getScale(), 1.0f) << "pulsing";
  }
  // A copy with references of its own, so the pieces can still be checked after the touch,
  // whatever becomes of the board's list.
  std::vector<eng::RefPtr<KLCrushSprite>> pulsing = hint;
  touch(2, 3);
  EXPECT_FALSE(board->isHintShowing());
  for (const auto& p : pulsing) {
    EXPECT_EQ(p->getScale(), 1.0f);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(SwapTest, ATutorialShowsNoHintAndSelectsOnlyItsCell) {
  KLBoardHooks hooks;
  hooks.isCurLevelGameTeach = [] { return true; };
  hooks.getCanMovePos = [] { return eng::Vec2(1, 1); };  // row 1, column 1
  start(oneMoveBoard(), hooks);
  EXPECT_TRUE(board->getIsGameTeach());
  stepSeconds(8.0f);
  EXPECT_FALSE(board->isHintShowing());
  touch(0, 2);
  EXPECT_FALSE(board->getChooseHint()->isVisible());
  // This swap makes no run, but on an ordinary stage it would still play the trip there and back.
  // No movement means the cell is refused before a swap is tried.
  drag(0, 2, 0, -1);
  EXPECT_FALSE(anyPieceMoving(board)) << "another cell does not even bounce";
  EXPECT_FALSE(board->isBusy());
  touch(1, 1);
  EXPECT_TRUE(board->getChooseHint()->isVisible());
  EXPECT_EQ(board->getChooseHint()->getPosition(), board->positionOfItem(1, 1));
  drag(1, 1, -1, 0);
  ASSERT_TRUE(stepUntil([&] { return board->getComboCount() > 1; }));
}

// Every colour shows at most twice: no swap can ever make a run.
StageText noMoveBoard() {
  StageText text;
  text.pieces = {"0123", "4501", "2345"};
  // Counted row by row from the bottom, the 6 is in cell 3 and the 1 and 4 are in cells 5 and 6.
  // The reshuffle test names these cells by number.
  text.kinds = {"0000", "0140", "0006"};
  return text;
}

TEST_F(SwapTest, ABoardWithoutMovesAsksForTheAnimationAndThenReshufflesInAWave) {
  int animations = 0;
  KLBoardHooks hooks;
  hooks.playShuaXinAni = [&] { ++animations; };
  load(noMoveBoard(), hooks);
  board->useHolyLightItem(false);
  step();
  EXPECT_EQ(animations, 1);
  EXPECT_FALSE(board->isBoardReady());
  step(30);
  EXPECT_EQ(animations, 1) << "the board waits for the host";

  // The references keep replaced pieces alive, so their parents can be asked later and a new piece
  // cannot turn up at an old address.
  std::vector<eng::RefPtr<KLCrushSprite>> before;
  for (int i = 0; i < 12; ++i) before.emplace_back(at(i / 4, i % 4));
  // This is the host's answer to the hook. The grid is refilled within the call, while the old
  // sprites leave over the next frames.
  board->matrixRebuliding();
  EXPECT_TRUE(board->isBoardReady());
  for (int i = 0; i < 12; ++i) {
    const bool stays = i == 3 || i == 5 || i == 6;  // machine, lock, meteor
    EXPECT_EQ(at(i / 4, i % 4) == before[i].get(), stays) << "cell " << i;
  }
  step(12);  // 0.2 s: the first old piece leaves, the second 0.01 s later
  EXPECT_EQ(before[0]->getParent(), nullptr);
  EXPECT_NE(before[2]->getParent(), nullptr);
  // 13 frames are about 0.217 s, past the 0.21 s at which the second piece leaves.
  step(1);
  EXPECT_EQ(before[1]->getParent(), nullptr);
  EXPECT_TRUE(board->isBusy());
}

TEST_F(SwapTest, WithoutAHostTheBoardReshufflesItself) {
  // With no hook set, nobody calls matrixRebuliding() from outside, and the board has to recover
  // within about a second.
  load(noMoveBoard());
  board->useHolyLightItem(false);
  step();
  EXPECT_FALSE(board->isBoardReady());
  eng::RefPtr<KLCrushSprite> first(at(0, 0));
  stepSeconds(1.05f);
  EXPECT_TRUE(board->isBoardReady());
  EXPECT_NE(at(0, 0), first.get());
}

// Hidden pieces are found under the finger like any other and then refused.
TEST_F(SwapTest, PiecesInHolesAndFixedCellsCannotBeMoved) {
  StageText text = oneMoveBoard();
  text.kinds = {"00000", "00000", "20700", "00000", "00000"};
  start(text);
  for (auto [r, c] : {std::pair{2, 0}, {2, 2}}) {
    ASSERT_EQ(board->crushOfPoint(board->positionOfItem(r, c)), at(r, c));
    EXPECT_TRUE(board->isNotTouchMoved(at(r, c)));
    drag(r, c, -1, 0);
    EXPECT_FALSE(board->getChooseHint()->isVisible());
    EXPECT_FALSE(anyPieceMoving(board));
    EXPECT_FALSE(board->isBusy());
  }
}

}  // namespace
