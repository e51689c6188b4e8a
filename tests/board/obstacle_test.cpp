/*
 * Checks how runs and special pieces act on locks, meteors, machines, bars and black holes. Each
 * test describes a small board in a StageText, loads it and adjusts counters or modes on pieces
 * found by cell. Most tests then run checkAndRemoveChain by hand and read cells, score, targets
 * and sounds. The last two let the board play until it settles, because the machine's shot and the
 * hole's move come at a turn end. Board text is written top row first while row 0 is the bottom
 * row, so the last string describes row 0.
 */
#include "tests/board/board_fixture.h"

namespace {

using ObstacleTest = BoardTest;

TEST_F(ObstacleTest, ALockInARunBreaksAndStaysAsAPlainPiece) {
  StageText text;
  text.pieces = {"-----", "-----", "111--"};
  // The lock sits on the middle cell of the red run (0,0) to (0,2).
  text.kinds = {"00000", "00000", "01000"};
  text.targets[1] = 10;
  load(text);
  KLCrushSprite* locked = at(0, 1);
  board->checkAndRemoveChain();
  EXPECT_EQ(locked->getDisplayMode(), DisplayMode::Normal);
  EXPECT_FALSE(locked->getIsNeedRemove());
  EXPECT_EQ(count("blockboom.mp3"), 1);
  stepSeconds(0.6f);
  EXPECT_EQ(at(0, 1), locked);
  EXPECT_EQ(at(0, 0), nullptr);
  EXPECT_EQ(at(0, 2), nullptr);
  // Two pieces count, not three: the score holds two shares of 40 on top of 100, and the red
  // target falls from 10 to 8.
  EXPECT_EQ(board->getTotolScore(), 100 + 2 * 40);
  EXPECT_EQ(board->getNeedToRemoveSprite(1), 8);
}

// Every removed plain piece hits the meteors and machines beside it, one hit each.
TEST_F(ObstacleTest, RemovedPiecesHitTheMeteorsAndMachinesBesideThem) {
  struct Case {
    char kind;
    int countBefore, countAfter;
    bool removed;
  };
  // The obstacle at (1,1) touches (0,1) below and (2,1) above, one piece of each run, so a single
  // pass hits it twice: 3 goes to 1, and 2 goes to 0.
  for (const Case& c : {Case{'4', 3, 1, false}, Case{'4', 2, 0, true}, Case{'6', 3, 1, false}}) {
    SCOPED_TRACE(std::string(1, c.kind) + " from " + std::to_string(c.countBefore));
    StageText text;
    text.pieces = {"-----", "111--", "-----", "111--"};
    // Index 2 of four rows is row 1. The std::string must come first: adding a char to a bare
    // literal would move the pointer instead of joining text.
    text.kinds = {"00000", "00000", std::string("0") + c.kind + "000", "00000"};
    text.targets = {0, 0, 0, 0, 0, 0, 0, 0, 5};
    load(text);
    KLCrushSprite* obstacle = at(1, 1);
    obstacle->setBlockCount(c.countBefore);
    clearSounds();
    board->checkAndRemoveChain();
    if (c.removed) {
      // A removed meteor is looked up by its cell; the obstacle pointer is read only in the other
      // branch, where the piece is still on the board.
      EXPECT_EQ(at(1, 1), nullptr) << "a meteor goes at once, without animation";
      EXPECT_EQ(board->getNeedToRemoveSprite(8), 4);
    } else {
      EXPECT_EQ(obstacle->getBlockCount(), c.countAfter);
      EXPECT_FALSE(obstacle->getIsNeedRemove());
      EXPECT_EQ(at(1, 1), obstacle);
    }
    EXPECT_EQ(board->getTotolScore(), c.removed ? 20 * 3 : 0) << "hits score nothing; a removed meteor is a target";
    // The hit that takes the meteor plays no blockhit sound, so going from 2 to 0 gives one sound
    // while going from 3 to 1 gives two.
    EXPECT_EQ(count(c.kind == '6' ? "machine.mp3" : "blockhit.mp3"), c.removed ? 1 : 2);
    eng::Director::getInstance()->reset();
  }
}

TEST_F(ObstacleTest, RunsHitTheBarsAlongThem) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    int row, col;
    bool horizontal;  // the bar on the cell's top edge, else on its right edge
    bool hit;
  };
  // Alone, a column hits bars on the top edges of its pieces and a row hits bars on their right
  // edges. Where the two meet in a cross the sides swap: the row hits the bar above (0,2), and the
  // column hits the bar at the right of (2,0).
  const Case cases[] = {
      {"column hits the bar above its top piece", {"-----", "1----", "1----", "1----"}, 2, 0, true, true},
      {"column hits the bars above each piece", {"-----", "1----", "1----", "1----"}, 0, 0, true, true},
      {"column misses the bars at its right", {"-----", "1----", "1----", "1----"}, 1, 0, false, false},
      {"row hits the bars at its right", {"-----", "-----", "-----", "111--"}, 0, 1, false, true},
      {"row misses the bars above it", {"-----", "-----", "-----", "111--"}, 0, 1, true, false},
      {"the row of a cross hits the bars above it", {"-----", "1----", "1----", "111--"}, 0, 2, true, true},
      {"the column of a cross hits the bars at its right", {"-----", "1----", "1----", "111--"}, 2, 0, false, true},
      {"the column of a cross misses the bars above it", {"-----", "1----", "1----", "111--"}, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    // Count 2 shows that a hit takes one and leaves the bar standing; count 1 shows that the last
    // hit removes it.
    for (int countBefore : {2, 1}) {
      SCOPED_TRACE(std::string(c.name) + ", bar count " + std::to_string(countBefore));
      StageText text;
      text.pieces = c.pieces;
      std::vector<std::string> bars(4, "00000");
      // Flips the row into text order: for row 2 the mark goes into bars[1], the second string
      // from the top.
      bars[3 - c.row][c.col] = '1';
      (c.horizontal ? text.hBars : text.vBars) = bars;
      load(text);
      // Looks the bar up afresh on each call, since the pass may have emptied its slot.
      auto barAt = [&] { return c.horizontal ? board->hBarAt(c.row, c.col) : board->vBarAt(c.row, c.col); };
      KLCrushSprite* bar = barAt();
      ASSERT_NE(bar, nullptr);
      bar->setBlockCount(countBefore);
      board->checkAndRemoveChain();
      if (!c.hit) {
        EXPECT_EQ(barAt(), bar);
        EXPECT_EQ(bar->getBlockCount(), countBefore);
      } else if (countBefore == 2) {
        EXPECT_EQ(barAt(), bar);
        EXPECT_EQ(bar->getBlockCount(), 1);
      } else {
        EXPECT_EQ(barAt(), nullptr);
        // Only one bar was loaded, so an empty layer proves that its node went too, not just its
        // slot.
        EXPECT_EQ(board->getBarLayer()->getChildrenCount(), 0u);
      }
      eng::Director::getInstance()->reset();
    }
  }
}

// The red column (0,0) to (2,0) contains the horizontal stripe at (1,0). Its beam along row 1
// reaches the vertical stripe at (1,2), which then takes column 2.
TEST_F(ObstacleTest, StripesSetOffTheSpecialPiecesOnTheirLineButPlainPiecesHitNothing) {
  StageText text;
  text.pieces = {"-----", "1----", "1-2--", "1----"};
  text.kinds = {"00000", "00000", "00000", "00040"};
  load(text);
  at(1, 0)->setDisplayMode(DisplayMode::Horizontal);
  at(1, 2)->setDisplayMode(DisplayMode::Vertical);
  KLCrushSprite* meteor = at(0, 3);
  clearSounds();
  board->checkAndRemoveChain();
  EXPECT_EQ(board->getTotolScore(), 200) << "two stripes went off";
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(at(1, c)->getIsNeedRemove()) << "row 1, column " << c;
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(at(r, 2)->getIsNeedRemove()) << "column 2, row " << r;
  EXPECT_FALSE(at(0, 4)->getIsNeedRemove());
  // Its neighbours (0,2) and (1,3) are both taken, one by each stripe, yet the count stays at the
  // 3 a meteor starts with.
  EXPECT_EQ(meteor->getBlockCount(), 3) << "pieces taken by a stripe do not hit their neighbours";
  EXPECT_EQ(count("lineexploer.mp3"), 1) << "one beam sound per pass";
  stepSeconds(0.4f);
  EXPECT_EQ(at(1, 4), nullptr);
  EXPECT_EQ(at(3, 2), nullptr);
  EXPECT_EQ(at(0, 3), meteor);
}

TEST_F(ObstacleTest, AStripeAcrossAMeteorHitsItAndTakesItOnTheLastHit) {
  // From 3 the beam only lowers the count to 2; from 1 it removes the meteor, which brings 40 more
  // points and lowers the meteor target from 3 to 2.
  for (int countBefore : {3, 1}) {
    StageText text;
    text.pieces = {"-----", "-----", "1----", "1----", "1----"};
    text.kinds = {"00000", "00000", "00000", "00040", "00000"};
    text.targets = {0, 0, 0, 0, 0, 0, 0, 0, 3};
    load(text);
    at(1, 0)->setDisplayMode(DisplayMode::Horizontal);
    KLCrushSprite* meteor = at(1, 3);
    meteor->setBlockCount(countBefore);
    board->checkAndRemoveChain();
    if (countBefore == 3) {
      EXPECT_EQ(board->getTotolScore(), 200) << "the stripe and the meteor";
      EXPECT_EQ(at(1, 3), meteor);
      EXPECT_EQ(meteor->getBlockCount(), 2);
    } else {
      EXPECT_EQ(at(1, 3), nullptr) << "gone in the same pass";
      EXPECT_EQ(board->getTotolScore(), 200 + 20 * 2) << "and it counts as a target piece";
      EXPECT_EQ(board->getNeedToRemoveSprite(8), 2);
    }
    eng::Director::getInstance()->reset();
  }
}

TEST_F(ObstacleTest, AColourPieceHitByAStripeTakesEveryPieceOfItsColourAfterItsStreaks) {
  StageText text;
  text.pieces = {"2----", "1-2--", "1-2-2", "1----"};
  load(text);
  at(1, 0)->setDisplayMode(DisplayMode::Horizontal);
  at(1, 2)->setDisplayMode(DisplayMode::HolyLight);
  board->checkAndRemoveChain();
  EXPECT_EQ(count("holylight.mp3"), 1);
  // Streaks are told apart from other children by their z-order of 100. Meteors use that z-order
  // as well, so pieces are excluded by type.
  auto streaks = [&] {
    int n = 0;
    for (eng::Node* child : board->getChildren())
      n += child->getLocalZOrder() == 100 && !dynamic_cast<KLCrushSprite*>(child);
    return n;
  };
  EXPECT_EQ(streaks(), 3) << "yellow pieces at (3,0), (2,2), (1,4); the marked one gets none";
  for (auto [r, c] : {std::pair{3, 0}, {2, 2}, {1, 4}}) EXPECT_TRUE(at(r, c)->getIsNeedRemove());
  // Half a second falls inside the flight, so both the yellow piece at (2,2) and the red run that
  // started it must still be in place.
  stepSeconds(0.5f);
  EXPECT_NE(at(2, 2), nullptr) << "nothing goes while the streaks fly";
  EXPECT_NE(at(0, 0), nullptr);
  stepSeconds(0.6f);
  EXPECT_EQ(streaks(), 0);
  // The first pass marked the yellow pieces and sent the streaks; this second pass is run by hand
  // before the cells are expected to be empty.
  board->checkAndRemoveChain();
  stepSeconds(0.4f);
  for (auto [r, c] : {std::pair{3, 0}, {2, 2}, {1, 4}, {1, 2}, {0, 0}}) EXPECT_EQ(at(r, c), nullptr);
}

// Yellow pieces a machine or a black hole can take; the red move is (1,1) down.
StageText yellowBoard(const std::string& kindsOfRow1, const std::string& kindsOfRow2) {
  StageText text;
  text.pieces = {"2-2-2", "-----", "-2-2-", "-1---", "1-1--"};
  // The parameters are named by row but stored top row first: row 2 is index 2 and row 1 is index
  // 3.
  text.kinds = {"00000", "00000", kindsOfRow2, kindsOfRow1, "00000"};
  // A yellow target of 50 is far more than the five yellow pieces placed here, so yellow is still
  // needed when the turn ends.
  text.targets = {0, 0, 50, 0, 0, 0, 0, 0, 0};
  return text;
}

TEST_F(ObstacleTest, AChargedMachineFiresAtTheTurnEndAtTheColourStillNeeded) {
  start(yellowBoard("60000", "00000"));
  KLCrushSprite* machine = at(1, 0);
  // One charge is left. The drag makes a run on row 0 whose piece at (0,0) lies right below the
  // machine and takes that charge.
  machine->setBlockCount(1);
  const int moves = board->getMoveCount();
  clearSounds();
  drag(1, 1, -1, 0);
  ASSERT_TRUE(stepUntil([&] { return board->getComboCount() > 1; }));
  EXPECT_EQ(machine->getBlockCount(), 0) << "charged by the run beside it";
  ASSERT_TRUE(settle());
  EXPECT_EQ(count("holylight.mp3"), 1);
  EXPECT_EQ(machine->getBlockCount(), 3) << "recharged";
  // An upper bound only: the shot takes at least three, so 50 falls to 47 or less, and refills may
  // remove more yellow.
  EXPECT_LE(board->getNeedToRemoveSprite(2), 47) << "three to five yellow pieces";
  EXPECT_EQ(board->getMoveCount(), moves - 1) << "the shot is no move";
  EXPECT_EQ(at(1, 0), machine);
}

TEST_F(ObstacleTest, ABlackHoleWhoseCountRunsOutSwallowsAPieceOfANeededColour) {
  for (bool victimExists : {true, false}) {
    SCOPED_TRACE(victimExists);
    StageText text = yellowBoard("00000", "00005");
    if (!victimExists) text.targets = {10, 0, 0, 0, 0, 0, 0, 0, 0};  // no purple piece on the board
    load(text);
    KLCrushSprite* hole = at(2, 4);
    hole->setBlockCount(1);  // the first turn end counts it down to 0
    // Holding references keeps a swallowed piece alive after it leaves the board, so that its
    // missing parent can be read below.
    std::vector<eng::RefPtr<KLCrushSprite>> yellows;
    for (auto [r, c] : {std::pair{4, 0}, {4, 2}, {4, 4}, {2, 1}, {2, 3}}) yellows.emplace_back(at(r, c));
    board->useHolyLightItem(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->getMoveCount(), 19) << "the hole's move counts nothing";
    // The hole draws a new count from 3 to 5 even when it found nothing to swallow.
    EXPECT_GE(hole->getBlockCount(), 3);
    EXPECT_LE(hole->getBlockCount(), 5);
    int swallowed = 0;
    for (const auto& y : yellows) swallowed += y->getParent() == nullptr;
    EXPECT_EQ(swallowed, victimExists ? 1 : 0);
    const bool moved = hole->getRow() != 2 || hole->getCol() != 4;
    // With a victim the hole ends in another cell; without one it stays at (2,4).
    EXPECT_EQ(moved, victimExists);
    EXPECT_EQ(at(hole->getRow(), hole->getCol()), hole);
    EXPECT_EQ(hole->getPosition(), board->positionOfItem(hole));
    EXPECT_EQ(hole->getDisplaySprite()->getOpacity(), 255) << "visible again";
    EXPECT_EQ(board->getNeedToRemoveSprite(victimExists ? 2 : 0), victimExists ? 50 : 10) << "a swallowed piece is no target";
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) EXPECT_NE(at(r, c), nullptr) << "the hole's old cell is refilled";
    eng::Director::getInstance()->reset();
  }
}

}  // namespace
