// Thousands of random legal moves over many stages, checking the board after every frame.
#include "engine/core/scene.h"
#include "engine/services/random.h"
#include "game/data/kl_base_tools.h"
#include "tests/board/board_fixture.h"

namespace {

class SoakTest : public BoardTest, public testing::WithParamInterface<long> {
 protected:
  // Every cell's piece sits in that cell, on the board; targets stay at 0 or above.
  void checkBoard() {
    for (int r = 0; r < board->getBoardHeight(); ++r) {
      for (int c = 0; c < board->getBoardWidth(); ++c) {
        KLCrushSprite* p = at(r, c);
        if (!p) continue;
        ASSERT_EQ(p->getRow(), r) << "stage " << board->getStageNum();
        ASSERT_EQ(p->getCol(), c) << "stage " << board->getStageNum();
        ASSERT_EQ(p->getParent(), board) << "a removed piece left in its cell, stage " << board->getStageNum();
      }
    }
    for (int i = 0; i < kTargetCount; ++i) ASSERT_GE(board->getNeedToRemoveSprite(i), 0);
  }

  // Steps until the player may move again (or the stage is over), checking every frame.
  // A board that stops for a reshuffle must really have no move left.
  bool settleChecked() {
    for (int frame = 0; frame < 4000; ++frame) {
      if (board->getStageOver()) return true;
      if (board->getGameOver()) board->addMoveCount(5);
      if (board->isSettled() && board->isTouchAllowed()) return true;
      const bool wasReady = board->isBoardReady();
      step();
      checkBoard();
      if (wasReady && !board->isBoardReady()) {
        EXPECT_TRUE(legalMoves().empty()) << "reshuffled with a move left, stage " << board->getStageNum();
        ++reshuffles;
      }
      if (HasFatalFailure()) return false;
    }
    return false;
  }
  int reshuffles = 0;

  // Every swap the player could make now.
  std::vector<std::pair<KLCrushSprite*, int>> legalMoves() {
    std::vector<std::pair<KLCrushSprite*, int>> moves;
    const int dRow[] = {1, -1, 0, 0}, dCol[] = {0, 0, -1, 1};
    for (int r = 0; r < board->getBoardHeight(); ++r)
      for (int c = 0; c < board->getBoardWidth(); ++c)
        for (int side = 0; side < 4; ++side) {
          const int r2 = r + dRow[side], c2 = c + dCol[side];
          if (r2 < 0 || c2 < 0 || r2 >= board->getBoardHeight() || c2 >= board->getBoardWidth()) continue;
          KLCrushSprite *p = at(r, c), *q = at(r2, c2);
          if (!p || !q || board->isNotTouchMoved(p) || board->isNotTouchMoved(q)) continue;
          if (!board->getCrushWall(p, side + 1)) continue;
          if (board->testSwapCrush(p, q)) moves.emplace_back(p, side);
        }
    return moves;
  }

  void useRandomItem() {
    static const char* const kItems[] = {"DaoJu_Hammer", "CrossBomb", "Lollipop"};
    board->setUesItemType(kItems[KLBaseTools::getRand(0, 2)]);
    touch(KLBaseTools::getRand(0, board->getBoardHeight() - 1), KLBaseTools::getRand(0, board->getBoardWidth() - 1));
    if (!board->getIsUseItem()) board->setUesItemType("");
  }
};

// Each seed plays other moves into other corners; one seed alone once hid a
// board that showed settled for a frame with no move left.
TEST_P(SoakTest, RandomPlayKeepsEveryBoardConsistent) {
  eng::rng::srand48(GetParam());
  int played = 0;
  for (int stage = 1; stage <= 120; ++stage) {
    board = KLGameLayer::create();
    ASSERT_TRUE(board->initWithStageNum(stage));
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(board);
    eng::Director::getInstance()->runWithScene(scene);
    step();
    board->useHolyLightItem(stage % 2 == 0);
    for (int move = 0; move < 20 && !board->getStageOver(); ++move) {
      ASSERT_TRUE(settleChecked()) << "stage " << stage << " never settled after move " << move;
      if (board->getStageOver()) break;
      if (KLBaseTools::getRand(0, 19) == 0) {
        useRandomItem();
        continue;
      }
      const auto moves = legalMoves();
      ASSERT_FALSE(moves.empty()) << "a settled board always has a move, stage " << stage;
      auto [piece, side] = moves[KLBaseTools::getRand(0, static_cast<int>(moves.size()) - 1)];
      const int dRow[] = {1, -1, 0, 0}, dCol[] = {0, 0, -1, 1};
      drag(piece->getRow(), piece->getCol(), dRow[side], dCol[side]);
      ++played;
    }
    ASSERT_TRUE(settleChecked());
    resetAndExpectNoLeak();
  }
  EXPECT_GT(played, 1500) << "the soak played too few moves to mean much";
  RecordProperty("moves", played);
  RecordProperty("reshuffles", reshuffles);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, testing::Values(20261222L, 7L, 1234L, 99991L));

}  // namespace
