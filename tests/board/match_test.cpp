/*
 * Tests how runs are found, which special piece they leave, and what they score and play. The
 * cascade tests call checkAndRemoveChain on a loaded board, so one pass can be checked before the
 * marked pieces go. The swap tests start the board and drag, because the swapped piece then
 * decides where the special piece appears. Points come in two steps: a bonus when the run is
 * found, and more for target colours as the pieces are removed.
 */
#include "tests/board/board_fixture.h"

namespace {

using MatchTest = BoardTest;

// Counts the pieces waiting to be removed and skips empty cells. Call it before the shrink ends,
// as removed pieces no longer count.
int markedCount(KLGameLayer* board) {
  int n = 0;
  for (int r = 0; r < board->getBoardHeight(); ++r)
    for (int c = 0; c < board->getBoardWidth(); ++c)
      if (board->pieceAt(r, c) && board->pieceAt(r, c)->getIsNeedRemove()) ++n;
  return n;
}

// Runs on a board that is not running: the pass sees them as a cascade (no swapped piece).
TEST_F(MatchTest, CascadeRunsMakeTheirSpecialPieceAtTheLastPiece) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> kinds;
    // All three are read straight after the pass. The special piece is not marked, so a run of
    // four marks 3; the combo starts at 1 and grows by one per run.
    int marked, score, combo;
    int row, col;  // the special piece, -1 for none
    DisplayMode mode;
  };
  // An L or T counts as one run and leaves a cross where its arms meet. With a locked corner it
  // counts as two runs, giving combo 3 and no special piece, and three locked pieces make no run
  // at all.
  const Case cases[] = {
      {"three", {"-----", "-----", "-----", "111--"}, {}, 3, 0, 2, -1, -1, DisplayMode::Normal},
      {"four across", {"-----", "-----", "-----", "1111-"}, {}, 3, 200, 2, 0, 3, DisplayMode::Vertical},
      {"four up", {"1----", "1----", "1----", "1----"}, {}, 3, 200, 2, 3, 0, DisplayMode::Horizontal},
      {"five", {"-----", "-----", "-----", "11111"}, {}, 4, 800, 2, 0, 4, DisplayMode::HolyLight},
      {"L", {"-----", "1----", "1----", "111--"}, {}, 4, 500, 2, 0, 0, DisplayMode::Cross},
      {"T", {"-----", "-1---", "-1---", "111--"}, {}, 4, 500, 2, 0, 1, DisplayMode::Cross},
      {"L, locked corner", {"-----", "1----", "1----", "111--"}, {"00000", "00000", "00000", "10000"},
       5, 100, 3, -1, -1, DisplayMode::Normal},
      {"three locked", {"-----", "-----", "-----", "111--"}, {"00000", "00000", "00000", "11100"},
       0, 0, 1, -1, -1, DisplayMode::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageText text;
    text.pieces = c.pieces;
    text.kinds = c.kinds;
    // More than any case removes, so the count cannot reach zero and every removed 1 still scores.
    text.targets[1] = 20;
    load(text);
    board->checkAndRemoveChain();
    EXPECT_EQ(markedCount(board), c.marked);
    EXPECT_EQ(board->getTotolScore(), c.score);
    EXPECT_EQ(board->getComboCount(), c.combo);
    if (c.row >= 0) {
      EXPECT_EQ(modeAt(c.row, c.col), c.mode);
      EXPECT_FALSE(at(c.row, c.col)->getIsNeedRemove());
      EXPECT_TRUE(at(c.row, c.col)->getIgnoreCheck());
    }
    stepSeconds(0.4f);
    EXPECT_EQ(board->getNeedToRemoveSprite(1), 20 - c.marked);
    // Four across gives 200 for the run and then 3 * 20 * 2 = 120 for its pieces, 320 in all.
    EXPECT_EQ(board->getTotolScore(), c.score + c.marked * 20 * c.combo) << "20 x combo per target piece";
    eng::Director::getInstance()->reset();
  }
}

TEST_F(MatchTest, OnlyTargetColoursScoreWhenRemoved) {
  for (bool redIsTarget : {true, false}) {
    SCOPED_TRACE(redIsTarget);
    StageText text;
    text.pieces = {"-----", "-----", "-----", "111--"};
    text.targets[0] = 5;
    // With the target set, three removed pieces score 3 * 20 * 2 = 120 and leave 2 of 5. Without
    // it they score nothing and the count stays at 0 instead of going negative.
    text.targets[1] = redIsTarget ? 5 : 0;
    load(text);
    clearSounds();
    board->checkAndRemoveChain();
    EXPECT_EQ(effects(), std::vector<std::string>{"crushsound2.mp3"});
    stepSeconds(0.4f);
    EXPECT_EQ(board->getTotolScore(), redIsTarget ? 120 : 0);
    EXPECT_EQ(board->getNeedToRemoveSprite(1), redIsTarget ? 2 : 0);
    EXPECT_EQ(board->getNeedToRemoveSprite(0), 5);
    // The removal sound plays once per piece, whether or not its colour is a target.
    EXPECT_EQ(count("actioncallback.mp3"), 3);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(at(0, c), nullptr);
    eng::Director::getInstance()->reset();
  }
}

TEST_F(MatchTest, HighCombosPlayTheirRunSoundUpToSevenAndThenNone) {
  struct Case {
    int comboBefore;
    const char* sound;
  };
  // The sound's number is the combo after the run was added: 1 before plays number 2, 6 plays
  // number 7, and from 7 on there is none.
  for (const Case& c : {Case{1, "crushsound2.mp3"}, Case{6, "crushsound7.mp3"}, Case{7, nullptr}, Case{12, nullptr}}) {
    StageText text;
    text.pieces = {"-----", "-----", "111--"};
    load(text);
    board->setComboCount(c.comboBefore);
    clearSounds();
    board->checkAndRemoveChain();
    EXPECT_EQ(board->getComboCount(), c.comboBefore + 1);
    const auto played = effects();
    if (c.sound)
      EXPECT_EQ(played, std::vector<std::string>{c.sound});
    else
      EXPECT_TRUE(played.empty()) << c.comboBefore;
    eng::Director::getInstance()->reset();
  }
}

TEST_F(MatchTest, TheDraggedPieceOfARunOfFourBecomesTheStripe) {
  StageText text;
  text.pieces = {"-----", "-----", "--1--", "11-1-"};
  text.targets[1] = 10;
  start(text);
  const int movesBefore = board->getMoveCount();
  KLCrushSprite* dragged = at(1, 2);
  // Drops the 1 from (1,2) into the gap at (0,2), so row 0 reads 1111. A cascade would put the
  // stripe on the last piece, column 3; after a swap it goes to the dragged one.
  drag(1, 2, -1, 0);
  ASSERT_TRUE(stepUntil([&] { return board->getComboCount() > 1; }));
  EXPECT_EQ(at(0, 2), dragged);
  EXPECT_EQ(dragged->getDisplayMode(), DisplayMode::Vertical) << "a horizontal run makes a column stripe";
  EXPECT_EQ(board->getTotolScore(), 200);
  // Checked before the pieces shrink, so the score is still the bare 200 for the run and the other
  // three are only marked.
  EXPECT_EQ(markedCount(board), 3);
  ASSERT_TRUE(settle());
  EXPECT_EQ(board->getMoveCount(), movesBefore - 1);
  EXPECT_EQ(at(0, 2)->getDisplayMode(), DisplayMode::Vertical) << "the stripe fell nowhere: row 0 holds it";
}

TEST_F(MatchTest, ASwappedRunOfFiveMakesTheColourPieceEvenAcrossAnotherRun) {
  StageText text;
  text.pieces = {"-----", "--1--", "--1--", "11-11", "--1--"};
  start(text);
  KLCrushSprite* dragged = at(0, 2);
  // Lifting the 1 into (1,2) completes five in row 1 and also three upwards in column 2. The run
  // of five wins: the pieces at (2,2) and (3,2) stay, and just the other four of the row are
  // marked.
  drag(0, 2, 1, 0);
  ASSERT_TRUE(stepUntil([&] { return board->getComboCount() > 1; }));
  EXPECT_EQ(at(1, 2), dragged);
  EXPECT_EQ(dragged->getDisplayMode(), DisplayMode::HolyLight);
  EXPECT_EQ(board->getTotolScore(), 800) << "no cross on top";
  EXPECT_FALSE(at(2, 2)->getIsNeedRemove());
  EXPECT_FALSE(at(3, 2)->getIsNeedRemove());
  EXPECT_EQ(markedCount(board), 4);
}

// The first run of a tutorial move moves the tutorial on, except on stages 16 and 17.
TEST_F(MatchTest, TheFirstRunOfATutorialMoveAdvancesTheTutorial) {
  struct Case {
    int stage;
    bool tutorial;
    int advances;
  };
  for (const Case& c : {Case{3, true, 1}, Case{16, true, 0}, Case{17, true, 0}, Case{3, false, 0}}) {
    int advances = 0;
    KLBoardHooks hooks;
    // Both hooks refer to locals of this loop pass, so the board must not call them once the pass
    // is over.
    hooks.isCurLevelGameTeach = [&] { return c.tutorial; };
    hooks.gotoNextGameTeachBtn = [&] { ++advances; };
    StageText text;
    // Two separate runs, in rows 2 and 0, bring the combo to 3. The tutorial may still advance
    // once at most, which shows that the second run does not count for it.
    text.pieces = {"-----", "-----", "111--", "-----", "222--"};
    text.stage = c.stage;
    load(text, hooks);
    board->checkAndRemoveChain();
    EXPECT_EQ(board->getComboCount(), 3);
    EXPECT_EQ(advances, c.advances) << "stage " << c.stage << (c.tutorial ? " with" : " without") << " tutorial";
    eng::Director::getInstance()->reset();
  }
}

}  // namespace
