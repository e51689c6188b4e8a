// A turn on the rules board alone: what it lists for a view and in which order, where the
// turn stands between its steps, and a board value that plays on by itself with the dice it
// is given.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rules/turn_runner.h"
#include "tests/rules/rules_fixture.h"

namespace {

using klrules::BoardEventKind;
using klrules::TurnPhase;

// (1,1) dragged down makes a red run of three along the bottom row.
RulesText oneMove() {
  RulesText text;
  text.pieces = {"-----", "-----", "-----", "-1---", "1-1--"};
  text.targets = {0, 3, 0, 0, 0, 0, 0, 0, 9};
  return text;
}

// The board's steps with every animation taken as ended at once, until nothing is pending.
void settle(klrules::Board& b, klrules::Dice& dice) {
  for (int guard = 0; guard < 200 && !b.isSettled(); ++guard) {
    b.step(dice);
    b.finishLeaving();
  }
  ASSERT_TRUE(b.isSettled());
}

// The one-move board settled, its move made: the turn runs from here.
klrules::Board moved(TestDice& dice) {
  klrules::Board b = rulesBoard(oneMove(), dice);
  settle(b, dice);
  b.touch(cellAt(b, 1, 1));
  b.dragTo(cellAt(b, 0, 1), true);
  return b;
}

int count(const std::vector<BoardEventKind>& kinds, BoardEventKind kind) {
  return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

TEST(Turn, AMoveListsWhatItDidInTheOrderAViewPlaysIt) {
  TestDice dice;
  klrules::Board b = rulesBoard(oneMove(), dice);
  settle(b, dice);
  b.clearEvents();
  const int moves = b.getMoveCount();

  b.touch(cellAt(b, 1, 1));
  b.dragTo(cellAt(b, 0, 1), true);
  EXPECT_EQ(takeKinds(b), std::vector{BoardEventKind::Swapped});
  EXPECT_TRUE(b.isMovePending());

  // The pass marks the run and starts its removal; the pieces stay until the view is done.
  b.step(dice);
  const std::vector<BoardEventKind> pass = takeKinds(b);
  ASSERT_FALSE(pass.empty());
  EXPECT_EQ(pass.front(), BoardEventKind::RunsFound);
  EXPECT_EQ(count(pass, BoardEventKind::Removed), 3);
  EXPECT_EQ(b.phase(), TurnPhase::Filling);
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(b.piece(cellAt(b, 0, c)).leaving) << c;
  EXPECT_EQ(b.getNeedToRemoveSprite(1), 3) << "counted when they have gone";
  EXPECT_EQ(b.getTotolScore(), 0);

  b.finishLeaving();
  EXPECT_EQ(takeKinds(b), std::vector(3, BoardEventKind::Left));
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(b.piece(cellAt(b, 0, c)).empty()) << c;
  EXPECT_EQ(b.getNeedToRemoveSprite(1), 0);
  EXPECT_EQ(b.getTotolScore(), 3 * 20 * 2) << "20 x combo each, the run being the move's first";

  // Gravity, then the turn end: one move counted, one word of praise considered.
  b.step(dice);
  const std::vector<BoardEventKind> fall = takeKinds(b);
  EXPECT_EQ(fall.front(), BoardEventKind::Gravity);
  EXPECT_EQ(count(fall, BoardEventKind::Spawned), 3) << "one new piece for each cell of the bottom row's gap";
  settle(b, dice);
  EXPECT_EQ(count(takeKinds(b), BoardEventKind::Praise), 1);
  EXPECT_EQ(b.getMoveCount(), moves - 1);
  EXPECT_FALSE(b.isMovePending());
}

// Bonus time's timer can set off a colour piece while a removal is under way: when its
// streaks land, gravity comes first, and the pieces they took go in the pass after it.
TEST(Turn, AColourExplosionSetOffOverGapsWaitsForGravity) {
  TestDice dice;
  RulesText text = oneMove();
  text.pieces = {"2---2", "-----", "--2--", "-1---", "1-1--"};
  klrules::Board b = rulesBoard(text, dice);
  settle(b, dice);
  const int colour = cellAt(b, 2, 2);
  b.editPiece(colour).mode = DisplayMode::HolyLight;
  b.touch(cellAt(b, 1, 1));
  b.dragTo(cellAt(b, 0, 1), true);
  b.step(dice);
  ASSERT_EQ(b.phase(), TurnPhase::Filling);

  b.showTimeEnd();
  EXPECT_EQ(b.phase(), TurnPhase::ExplodingOverGaps);
  EXPECT_TRUE(b.ignoresTouches());
  for (int cell : {cellAt(b, 4, 0), cellAt(b, 4, 4), colour}) EXPECT_TRUE(b.piece(cell).marked) << cell;
  b.finishLeaving();
  b.streakLanded();
  EXPECT_EQ(b.phase(), TurnPhase::Filling);
  b.clearEvents();

  b.step(dice);
  const std::vector<BoardEventKind> next = takeKinds(b);
  EXPECT_EQ(next.front(), BoardEventKind::Gravity);
  EXPECT_EQ(count(next, BoardEventKind::Removed), 0);
  settle(b, dice);
  EXPECT_EQ(b.getNeedToRemoveSprite(1), 0);
  EXPECT_FALSE(b.isHaveEffectCrush()) << "the colour piece went with what it took";
}

// A black hole holds the loop while it moves, swallows a piece of a wanted colour, and its
// turn end counts no move.
TEST(Turn, ABlackHoleMovesBetweenTwoStepsAndCountsNoMove) {
  TestDice dice;
  RulesText text;
  text.pieces = {"2-2-2", "-----", "-2-2-", "-1---", "1-1--"};
  text.kinds = {"00000", "00000", "00005", "00000", "00000"};
  text.targets = {0, 0, 50, 0, 0, 0, 0, 0, 0};
  klrules::Board b = rulesBoard(text, dice);
  const int hole = b.blackHoles()[0];
  b.editPiece(hole).count = 1;  // the first turn end counts it down to 0
  b.step(dice);
  const std::vector<BoardEventKind> end = takeKinds(b);
  EXPECT_EQ(count(end, BoardEventKind::HoleShrinks), 1);
  EXPECT_EQ(b.phase(), TurnPhase::Swallowing) << "the view takes no step until the hole has moved";
  EXPECT_EQ(b.getMoveCount(), 19) << "the stage's first turn end";

  b.blackHoleShrunk(hole, dice);
  const std::vector<klrules::BoardEvent> moved = b.events();
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].kind, BoardEventKind::HoleJumps);
  const int victim = moved[0].other;
  EXPECT_EQ(b.piece(victim).mode, DisplayMode::BlackHole);
  EXPECT_TRUE(b.piece(hole).empty());
  EXPECT_EQ(b.blackHoles()[0], victim);
  EXPECT_EQ(b.getNeedToRemoveSprite(2), 50) << "a swallowed piece counts for nothing";
  b.blackHoleGrown();
  EXPECT_EQ(b.phase(), TurnPhase::Filling);
  settle(b, dice);
  EXPECT_EQ(b.getMoveCount(), 19);
  EXPECT_FALSE(b.piece(hole).empty()) << "the old cell is refilled";
}

TEST(Board, ACopyPlaysOnByItselfAndEqualDiceMakeEqualBoards) {
  TestDice dice;
  const klrules::Board b = moved(dice);
  const klrules::Board midTurn = b;
  TestDice a, c;
  klrules::Board first = midTurn, second = midTurn;
  settle(first, a);
  settle(second, c);
  EXPECT_TRUE(first == second);
  EXPECT_EQ(a.draws, c.draws);
  EXPECT_GT(a.draws, 0) << "new pieces are drawn";
  EXPECT_TRUE(b == midTurn) << "the copies left the original alone";
}

TEST(Board, ADetectionPassDrawsNothingAndTheRefillDrawsFromTheGivenDice) {
  TestDice dice;
  klrules::Board b = moved(dice);
  TestDice counting;
  b.step(counting);
  EXPECT_EQ(counting.draws, 0) << "runs, marks and removal are no matter of chance";
  b.finishLeaving();
  b.step(counting);
  EXPECT_GE(counting.draws, 3) << "each new piece draws at least its colour";
}

TEST(TurnRunner, ARefusedSwapTakesTheSwapTimeTwiceAndNoMove) {
  TestDice dice;
  RulesText text = oneMove();
  text.pieces = {"-----", "-----", "-----", "-1---", "11---"};
  klrules::Board b = rulesBoard(text, dice);
  klrules::TurnRunner turns(b, dice);
  while (!turns.settled()) turns.frame();
  const int moves = b.getMoveCount();
  EXPECT_FALSE(turns.drag(cellAt(b, 0, 0), cellAt(b, 0, 1))) << "same colour: no new run";
  int frames = 0;
  for (; !turns.settled() && frames < 100; ++frames) turns.frame();
  EXPECT_EQ(frames, 2 * klrules::framesFor(0.2f));
  EXPECT_EQ(b.getMoveCount(), moves);
}

}  // namespace
