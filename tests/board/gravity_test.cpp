/*
 * Tests how pieces fall, slide sideways and get replaced, and what the end of a turn does to the
 * move count and the praise sounds. The gravity tests mostly load a board without starting it,
 * clear a run by hand and call fillVacancies once, so that a single pass can be inspected. The
 * turn tests start the board and drag a piece instead. The last tests cover the drop bias and the
 * choice of colours for new pieces.
 */
#include "tests/board/board_fixture.h"

namespace {

class GravityTest : public BoardTest {
 protected:
  // Clears the board's runs with a detection pass and lets the pieces shrink away.
  void clearRun() {
    // Detection just marks the run; the cells become empty once the shrink has played, which 0.35
    // s covers. Calling fillVacancies before that would find no gap.
    board->checkAndRemoveChain();
    stepSeconds(0.35f);
  }
};

TEST_F(GravityTest, PiecesAboveAGapFallAndANewOneDropsIntoTheTop) {
  StageText text;
  text.pieces.assign(9, "---");
  // The last string is row 0, so the run lies at the bottom and every piece above it has one row
  // to fall.
  text.pieces[8] = "111";
  load(text);
  std::vector<KLCrushSprite*> column;
  // Remembers the pieces of rows 1 to 8, so that entry r is the piece expected in row r after the
  // fall.
  for (int r = 1; r < 9; ++r) column.push_back(at(r, 1));
  board->checkAndRemoveChain();
  stepSeconds(0.35f);
  ASSERT_EQ(at(0, 1), nullptr);
  board->fillVacancies();
  // The matrix and the pieces' own rows change within fillVacancies itself; the sprites catch up
  // over the following frames.
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(at(r, 1), column[r]) << r;
    EXPECT_EQ(column[r]->getRow(), r);
  }
  KLCrushSprite* fresh = at(8, 1);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->getPositionY(), 600);
  // 12 frames at 1/60 s are 0.2 s, after which both the new piece and the old ones must stand
  // exactly on their centres.
  step(12);
  EXPECT_EQ(fresh->getPosition(), board->positionOfItem(8, 1));
  EXPECT_EQ(column[0]->getPosition(), board->positionOfItem(0, 1)) << "0.2 s whatever the distance";
}

// A stuck piece over a gap lets the piece on its right slide under it, else the one on its
// left, else the gap stays.
TEST_F(GravityTest, StuckPiecesLetANeighbourSlideIntoTheGapBelowThem) {
  struct Case {
    const char* name;
    std::string stuckRow;  // row 3, columns 0..2: the kinds around the stuck piece
    int slider;            // column of the piece that slides under (2, 1), -1 none
  };
  // In the third case a meteor on the right cannot move, so the left piece goes. In the last one a
  // lock and a machine flank the fixed cell and neither can move.
  const Case cases[] = {
      {"lock, right slides", "010", 2},
      {"meteor, right slides", "040", 2},
      {"machine, left slides when right cannot", "064", 0},
      {"fixed cell, nothing can slide", "176", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageText text;
    // The run of three stands in rows 0 to 2 of column 1, right under the stuck piece in row 3.
    text.pieces = {"---", "---", "---", "-1-", "-1-", "-1-"};
    text.kinds = {"000", "000", c.stuckRow, "000", "000", "000"};
    load(text);
    KLCrushSprite* stuck = at(3, 1);
    KLCrushSprite* slider = c.slider >= 0 ? at(3, c.slider) : nullptr;
    clearRun();
    board->fillVacancies();
    EXPECT_EQ(at(3, 1), stuck) << "the stuck piece stays";
    EXPECT_EQ(at(2, 1), slider);
    if (slider) {
      EXPECT_EQ(slider->getRow(), 2);
      EXPECT_EQ(slider->getCol(), 1);
      step(12);
      EXPECT_EQ(slider->getPosition(), board->positionOfItem(2, 1));
    }
    // One pass brings at most one piece in from the side, so the gap below row 2 is still open.
    EXPECT_EQ(at(1, 1), nullptr);
    eng::Director::getInstance()->reset();
  }
}

TEST_F(GravityTest, AStartedBoardFillsTheGapUnderALockFromTheSide) {
  StageText text;
  text.pieces = {"-----", "-----", "--1--", "-----", "-1-1-", "--2--"};
  text.kinds = {"00000", "00000", "00000", "00100", "00000", "00000"};
  start(text);
  KLCrushSprite* lock = at(3, 2);
  drag(0, 2, 1, 0);  // red into (1,2): the row 1 run leaves the cell (1,2) free under the gap
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(3, 2), lock);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_NE(at(r, c), nullptr) << r << "," << c;
}

// Holes at the top of a column pass pieces through; a hole with playing cells above keeps its
// hidden piece, except on stage 47.
TEST_F(GravityTest, HiddenPiecesLeaveHolesOnlyWhereTheHoleRuleLetsThem) {
  struct Case {
    const char* name;
    std::vector<std::string> kinds;
    int stage;
    bool falls;
  };
  // The kinds are top row first, so the third string is row 4, where the hidden piece sits.
  // Clearing rows 0 to 2 lets the piece of row 3 drop to row 0, and a hidden piece that may leave
  // follows it to row 1.
  const Case cases[] = {
      {"holes capping the column", {"200", "200", "200", "000", "000", "000", "000"}, 1, true},
      {"a row of holes", {"000", "000", "222", "000", "000", "000", "000"}, 1, true},
      {"a hole under playing cells", {"000", "000", "200", "000", "000", "000", "000"}, 1, false},
      {"a hole under playing cells on stage 47", {"000", "000", "200", "000", "000", "000", "000"}, 47, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageText text;
    text.pieces = {"---", "---", "---", "---", "1--", "1--", "1--"};
    text.kinds = c.kinds;
    text.stage = c.stage;
    load(text);
    KLCrushSprite* hidden = at(4, 0);
    KLCrushSprite* right = at(4, 1);
    ASSERT_FALSE(hidden->isVisible());
    clearRun();
    board->fillVacancies();
    if (c.falls) {
      EXPECT_EQ(at(1, 0), hidden);
      EXPECT_TRUE(hidden->isVisible()) << "shown once it reaches a playing cell";
    } else {
      EXPECT_EQ(at(4, 0), hidden);
      EXPECT_FALSE(hidden->isVisible());
      EXPECT_EQ(at(3, 0), right) << "the hole's piece stays, so its neighbour slides under it";
    }
    for (int r = 0; r < 7; ++r) {
      // A single pass can leave cells empty, and those have no visibility to check.
      if (!at(r, 0)) continue;
      EXPECT_EQ(at(r, 0)->isVisible(), !board->isWallSprite(r, 0)) << "row " << r;
    }
    eng::Director::getInstance()->reset();
  }
}

// Stage 5 is timed and keeps its 20 moves. Stage 4 serves as the contrast: the first turn end
// takes it to 19 and the drag to 18.
TEST_F(GravityTest, TimedStagesNeverCountMoves) {
  for (int stage : {4, 5}) {
    StageText text;
    text.pieces = {"-----", "-----", "-----", "-1---", "1-1--"};
    text.stage = stage;
    start(text);
    EXPECT_EQ(board->getMoveCount(), stage == 5 ? 20 : 19) << "the first turn end";
    // Moves the 1 from (1,1) down between the two in row 0, which completes a run of three.
    drag(1, 1, -1, 0);
    // The combo count rests at 1 and rises with a run, so a value above 1 shows that the swap has
    // matched.
    ASSERT_TRUE(stepUntil([&] { return board->getComboCount() > 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->getMoveCount(), stage == 5 ? 20 : 18) << stage;
    eng::Director::getInstance()->reset();
  }
}

TEST_F(GravityTest, LongCombosEarnWordsOfPraiseAtTheTurnEnd) {
  struct Case {
    int combo;
    const char* sound;
  };
  for (const Case& c : {Case{3, nullptr}, Case{4, "zhenbucuo.mp3"}, Case{6, "taibangle.mp3"}}) {
    StageText text;
    text.pieces = {"-----", "-----", "-----", "-1---", "1-1--"};
    start(text);
    drag(1, 1, -1, 0);
    ASSERT_TRUE(stepUntil([&] { return board->getComboCount() > 1; }));
    // Set after the run was found and before the turn closes, since the turn end picks the praise
    // from the count it then sees. Clearing the sounds next drops those of the run itself.
    board->setComboCount(c.combo);
    clearSounds();
    ASSERT_TRUE(settle());
    // The comparison yields 0 or 1, so the sound must be played exactly once where expected and
    // not at all otherwise.
    EXPECT_EQ(count("zhenbucuo.mp3"), c.sound && std::string(c.sound) == "zhenbucuo.mp3") << c.combo;
    EXPECT_EQ(count("taibangle.mp3"), c.sound && std::string(c.sound) == "taibangle.mp3") << c.combo;
    eng::Director::getInstance()->reset();
  }
}

TEST_F(GravityTest, TheDropBiasFollowsTheStageNumber) {
  // The pairs hold the first and last stage of each band, so a limit shifted by one stage fails.
  const std::pair<int, int> cases[] = {{1, 30}, {15, 30}, {16, 15}, {20, 15}, {21, 10}, {25, 10},
                                       {26, 8}, {30, 8},  {31, 3},  {35, 3},  {36, 1},  {120, 1}};
  for (auto [stage, bias] : cases) {
    board = KLGameLayer::create();
    ASSERT_TRUE(board->initWithStageNum(stage));
    EXPECT_EQ(board->getDropBias(), bias) << stage;
    eng::Director::getInstance()->reset();
  }
  StageText text;
  text.pieces = {"---"};
  load(text);
  EXPECT_EQ(board->getDropBias(), 30) << "boards loaded directly keep the default";
}

TEST_F(GravityTest, NewPiecesLeanTowardsTheTargetColours) {
  StageText text;
  text.pieces = {"---"};
  text.targets = {0, 8, 0, 5, 0, 0, 0, 0, 0};
  load(text);
  // A bias of 30 means 30 draws in 101, so 30300 draws give about 9000 biased ones, of which about
  // 6000 take the first target colour. The tolerance is 303 for both.
  const int draws = 30300;
  int biased = 0, first = 0;
  for (int i = 0; i < draws; ++i) {
    // -1 means that the bias did not apply; otherwise the index is one of the two colours with a
    // target, 1 or 3.
    const int image = board->getDropSpriteIndex();
    ASSERT_TRUE(image == -1 || image == 1 || image == 3) << image;
    biased += image != -1;
    first += image == 1;
  }
  EXPECT_NEAR(biased, draws * 30 / 101, draws / 100);
  EXPECT_NEAR(first, biased * 2 / 3, draws / 100) << "the first target colour is twice as likely";

  StageText none;
  none.pieces = {"---"};
  none.colours = 4;
  none.targets = {0, 0, 0, 0, 0, 0, 0, 0, 7};
  eng::Director::getInstance()->reset();
  load(none);
  bool seen[4] = {};
  // With four colours drawn evenly, 400 draws practically cannot miss one.
  for (int i = 0; i < 400; ++i) {
    const int image = board->getMostRemoveIndex();
    ASSERT_GE(image, 0);
    ASSERT_LT(image, 4) << "no colour target: any colour of the stage";
    seen[image] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

}  // namespace
