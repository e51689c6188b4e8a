/*
 * Tests the items a player can use on a board: selecting one by name, touching a cell, and what
 * the item then does to the pieces. An item stays selected until it has acted, so the active item
 * going back to kNoItem is the signal the tests wait for. A touch that the item cannot use leaves
 * it selected and does not call the use hook, which the fixture counts in uses.
 */
#include "tests/board/board_fixture.h"

namespace {

class ItemTest : public BoardTest {
 protected:
  // Selects the item, touches the cell and waits until the item has acted.
  bool useItem(const char* item, int row, int col) {
    board->setUesItemType(item);
    touch(row, col);
    // Returns as soon as the item is spent, when marked pieces may still be on the board; callers
    // that need the final state call settle afterwards. False means that 120 frames, two seconds,
    // were not enough.
    return stepUntil([&] { return board->getActiveItem() == KLGameLayer::kNoItem; }, 120);
  }
  StageText itemBoard() {
    StageText text;
    text.pieces = {"-----", "-----", "-----", "-1---", "1-1--"};
    // Top row first: a lock at (4,3), a meteor at (4,4), a lock at (2,1), a machine at (2,2) and a
    // black hole at (0,4). The tests below address these cells directly.
    text.kinds = {"00014", "00000", "01600", "00000", "00005"};
    text.targets[1] = 30;
    return text;
  }
  KLBoardHooks countingUses() {
    KLBoardHooks hooks;
    // The hook writes to this fixture's counter, so it must not be called after the test object is
    // gone.
    hooks.doItemUseAction = [this] { ++uses; };
    return hooks;
  }
  int uses = 0;
};

TEST_F(ItemTest, ItemNamesSelectTheItem) {
  StageText text;
  text.pieces = {"---"};
  load(text);
  // Lollipop and AddFiveStep share the number 4. Names must match in full: an empty or unknown
  // one, such as hammer, selects nothing.
  const std::pair<const char*, int> cases[] = {
      {"DaoJu_Hammer", 1}, {"CrossBomb", 2}, {"Lollipop", 4}, {"AddFiveStep", 4}, {"", 0}, {"hammer", 0},
  };
  for (auto [name, item] : cases) {
    board->setUesItemType(name);
    EXPECT_EQ(board->getActiveItem(), item) << '"' << name << '"';
  }
}

TEST_F(ItemTest, TheHammerRemovesLocksAndMeteorsButOnlyHitsMachines) {
  start(itemBoard(), countingUses());
  const int moves = board->getMoveCount();
  // The references keep the pieces alive after they leave the board, so that their parent can
  // still be checked.
  eng::RefPtr<KLCrushSprite> lock(at(2, 1)), meteor(at(4, 4)), machine(at(2, 2));
  ASSERT_TRUE(useItem("DaoJu_Hammer", 2, 1));
  EXPECT_TRUE(lock->getIsNeedRemove()) << "removed, not unlocked";
  ASSERT_TRUE(settle());
  EXPECT_EQ(lock->getParent(), nullptr);

  ASSERT_TRUE(useItem("DaoJu_Hammer", 4, 4));
  ASSERT_TRUE(settle());
  EXPECT_EQ(meteor->getParent(), nullptr);

  ASSERT_TRUE(useItem("DaoJu_Hammer", 2, 2));
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(2, 2), machine.get());
  EXPECT_EQ(machine->getBlockCount(), 2) << "one hit";
  EXPECT_EQ(uses, 3);
  EXPECT_EQ(board->getMoveCount(), moves) << "items count no move";
}

TEST_F(ItemTest, AnItemOnABlackHoleOrABusyBoardDoesNothingAndStaysSelected) {
  // Uses load rather than start, because the first touch has to arrive while the first turn is
  // still open.
  load(itemBoard(), countingUses());
  board->useHolyLightItem(false);
  board->setUesItemType("DaoJu_Hammer");
  touch(2, 3);  // before the first turn has closed
  EXPECT_FALSE(board->getIsUseItem());
  ASSERT_TRUE(settle());
  touch(0, 4);  // the black hole
  stepSeconds(1.0f);
  EXPECT_EQ(board->getActiveItem(), KLGameLayer::kHammer);
  EXPECT_FALSE(board->getIsUseItem());
  EXPECT_EQ(uses, 0);
  EXPECT_EQ(board->getBlackHoleList().front(), at(0, 4));
}

TEST_F(ItemTest, TheCrossBombClearsTheRowAndTheColumnOfThePiece) {
  start(itemBoard(), countingUses());
  // The piece at (3,3) turns into a cross, which marks row 3 and column 3. The lock at (4,3) takes
  // the blast instead of its piece, so that piece stays unmarked.
  ASSERT_TRUE(useItem("CrossBomb", 3, 3));
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(at(3, c)->getIsNeedRemove()) << "row, column " << c;
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(at(r, 3)->getIsNeedRemove()) << "column, row " << r;
  EXPECT_FALSE(at(4, 3)->getIsNeedRemove());
  EXPECT_EQ(modeAt(3, 3), DisplayMode::Cross);
  EXPECT_EQ(modeAt(4, 3), DisplayMode::Normal) << "the lock on the column broke";
  EXPECT_EQ(uses, 1);
}

TEST_F(ItemTest, TheLollipopTakesTheTouchedColourAndItsSpecialPiecesGoOff) {
  StageText text = itemBoard();
  // Without special cells all 25 places hold plain pieces, so the loops below can read each of
  // them.
  text.kinds = {};
  start(text, countingUses());
  const int colour = at(3, 3)->getImgIndex();
  at(3, 4)->setImgIndex(colour);
  // A vertical stripe of the chosen colour must go off too and take the whole of column 4,
  // whatever colours are in it.
  at(3, 4)->setDisplayMode(DisplayMode::Vertical);
  ASSERT_TRUE(useItem("Lollipop", 3, 3));
  EXPECT_EQ(count("holylight.mp3"), 1);
  int ofColour = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      if (at(r, c)->getImgIndex() != colour) continue;
      ++ofColour;
      EXPECT_TRUE(at(r, c)->getIsNeedRemove()) << r << "," << c;
    }
  // Keeps the loop above from passing with hardly any piece of the colour on the board.
  EXPECT_GE(ofColour, 5);
  for (int r = 0; r < 5; ++r) EXPECT_TRUE(at(r, 4)->getIsNeedRemove()) << "the stripe's column, row " << r;
  ASSERT_TRUE(settle());
  EXPECT_EQ(uses, 1);
}

TEST_F(ItemTest, TheBoardStaysClosedWhileTheItemAnimationPlays) {
  start(itemBoard(), countingUses());
  board->setUesItemType("Lollipop");
  touch(3, 3);
  // Checks each of the first 47 frames, about 0.78 s, so that even a single frame in which the
  // board takes touches is caught.
  for (int frame = 0; frame < 47; ++frame) {
    step();
    ASSERT_FALSE(board->isTouchAllowed()) << "frame " << frame;
    ASSERT_TRUE(board->getIsUseItem());
  }
  touch(3, 0);  // a second touch during the animation uses nothing more
  ASSERT_TRUE(settle());
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(board->getActiveItem(), KLGameLayer::kNoItem);
}

// A cross-bombed machine would leave the board while the machine turn rules still hold it.
TEST_F(ItemTest, TheCrossBombLeavesMachinesAlone) {
  start(itemBoard(), countingUses());
  KLCrushSprite* machine = at(2, 2);
  board->setUesItemType("CrossBomb");
  touch(2, 2);
  stepSeconds(1.0f);
  EXPECT_EQ(at(2, 2), machine);
  EXPECT_EQ(machine->getDisplayMode(), DisplayMode::Machine);
  EXPECT_EQ(board->getActiveItem(), KLGameLayer::kCrossBomb) << "still selected";
  EXPECT_EQ(uses, 0);
}

TEST_F(ItemTest, TheStartColourItemJumpsOntoAPieceAndThenOpensTheBoard) {
  StageText text = itemBoard();
  load(text);
  board->useHolyLightItem(true);
  // The board must still be closed at 2.3 s and open by 2.5 s, with exactly one piece changed into
  // a colour piece.
  stepSeconds(2.3f);
  EXPECT_FALSE(board->isBoardReady());
  stepSeconds(0.2f);
  ASSERT_TRUE(board->isBoardReady());
  int colourPieces = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) colourPieces += modeAt(r, c) == DisplayMode::HolyLight;
  EXPECT_EQ(colourPieces, 1);
}

}  // namespace
