/*
 * Checks what a board holds right after loading, mostly before any turn has run: the numbers of
 * stage 1, the refusal of bad sizes and colours, the geometry of cells and touches, and the effect
 * of each cell kind. Valid drawn stages go through the fixture's load(), which puts the board in a
 * running scene without starting it. The refusal tests call the init functions directly and read
 * the fixture's log, cleared before each case so that its count belongs to that case alone.
 */
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/graphics/baked_node.h"
#include "tests/board/board_fixture.h"

namespace {

// Bottom row first, the order in which pieceAt(r, c) counts rows, unlike the rows of a StageText,
// which start at the top.
const int kStage1Pieces[7][7] = {
    {0, 4, 1, 4, 0, 2, 0}, {3, 4, 1, 1, 5, 2, 4}, {1, 3, 4, 2, 3, 3, 4}, {1, 2, 3, 1, 2, 1, 3},
    {5, 0, 4, 5, 4, 4, 5}, {3, 4, 1, 3, 2, 5, 2}, {5, 3, 5, 4, 5, 1, 3},
};

using BoardLoadTest = BoardTest;

TEST_F(BoardLoadTest, StageOneHandsTheBoardOneMoveMoreAndTheFirstTurnTakesIt) {
  board = KLGameLayer::create();
  ASSERT_TRUE(board->initWithStageNum(1));
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(board);
  eng::Director::getInstance()->runWithScene(scene);
  step();
  // One more than the 20 the player gets: closing the first turn, which useHolyLightItem() sets
  // off below, counts as a move and brings it down to 20.
  EXPECT_EQ(board->getMoveCount(), 21);
  EXPECT_EQ(board->getBoardWidth(), 7);
  EXPECT_EQ(board->getBoardHeight(), 7);
  EXPECT_EQ(board->getStageScore(), 1000);
  EXPECT_EQ(board->getBossHP(), 10);
  EXPECT_EQ(board->getNeedToRemoveSprite(0), 10);
  EXPECT_EQ(board->getDropBias(), 30);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(board->pieceAt(r, c)->getImgIndex(), kStage1Pieces[r][c]) << r << "," << c;
  board->useHolyLightItem(false);
  ASSERT_TRUE(settle());
  EXPECT_EQ(board->getMoveCount(), 20);
  // The opening turn costs a move but takes nothing off the targets.
  EXPECT_EQ(board->getBossHP(), 10);
}

// Each refusal must return false and log exactly one line, which names the stage number or the
// position of the bad piece where there is one to name.
TEST_F(BoardLoadTest, RefusesStagesAndSizesItsTablesCannotHold) {
  for (int stage : {0, -3, 121}) {
    logs.clear();
    board = KLGameLayer::create();
    EXPECT_FALSE(board->initWithStageNum(stage));
    ASSERT_EQ(logs.size(), 1u) << stage;
    EXPECT_NE(logs[0].find(std::to_string(stage)), std::string::npos) << logs[0];
  }
  const int targets[9] = {};
  // 100 entries cover the largest size tried here, 10 x 5 or 5 x 10, so the arrays are never
  // shorter than the board asked for.
  const std::vector<int> cells(100, 0);
  // One side too small or too large is enough to be refused. The pair -1, -1 has a product of 1,
  // so a test of the cell count alone would let it through.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {10, 5}, {5, 10}, {-1, -1}}) {
    logs.clear();
    board = KLGameLayer::create();
    EXPECT_FALSE(board->initStage(w, h, 100, 10, 6, 5, targets, cells.data(), cells.data(), cells.data(),
                                  cells.data()));
    EXPECT_EQ(logs.size(), 1u) << w << " x " << h;
    // The refusal must come before the layer has been given any child nodes.
    EXPECT_EQ(board->getChildrenCount(), 0u);
  }
  struct Colours {
    int count, piece;
  };
  for (const Colours& c : {Colours{0, 0}, Colours{9, 0}, Colours{6, 8}, Colours{6, -2}}) {
    logs.clear();
    board = KLGameLayer::create();
    std::vector<int> pieces(25, 1);
    // Index 7 on a board 5 wide is 1 * 5 + 2, hence the row 1, column 2 expected in the log. The
    // cases with a bad colour count put the valid piece 0 here, so that only the count can be at
    // fault.
    pieces[7] = c.piece;
    EXPECT_FALSE(board->initStage(5, 5, 100, 10, c.count, 5, targets, cells.data(), cells.data(), cells.data(),
                                  pieces.data()));
    ASSERT_EQ(logs.size(), 1u) << c.count << " colours, piece " << c.piece;
    if (c.piece != 0) {
      EXPECT_NE(logs[0].find("row 1, column 2"), std::string::npos) << logs[0];
    }
  }
  board = nullptr;
}

TEST_F(BoardLoadTest, CellCentresFollowTheBoardSize) {
  struct Case {
    int width, height;
    eng::Vec2 first, last;
  };
  // Cells lie 53 apart and the board is centred on (240, 380.5). With 7 columns the first centre
  // is 240 - 3 * 53 = 81 and the last 399; with 8 rows they are 380.5 - 3.5 * 53 = 195 and 566.
  for (const Case& c : {Case{9, 9, {28, 168.5f}, {452, 592.5f}}, Case{7, 7, {81, 221.5f}, {399, 539.5f}},
                        Case{7, 8, {81, 195}, {399, 566}}}) {
    StageText text;
    text.pieces.assign(c.height, std::string(c.width, '.'));
    // Each case loads a fresh scene, so the one before it is cleared away first.
    eng::Director::getInstance()->reset();
    load(text);
    EXPECT_EQ(board->positionOfItem(0, 0), c.first) << c.width << "x" << c.height;
    EXPECT_EQ(board->positionOfItem(c.height - 1, c.width - 1), c.last);
    EXPECT_EQ(board->positionOfItem(at(1, 2)), board->positionOfItem(1, 2));
    EXPECT_EQ(board->positionOfCrushWall(0, 0, true), c.first + eng::Vec2(0, 28));
    EXPECT_EQ(board->positionOfCrushWall(0, 0, false), c.first + eng::Vec2(28, 0));
    EXPECT_EQ(at(c.height - 1, c.width - 1)->getPosition(), c.last);
  }
}

TEST_F(BoardLoadTest, PointsFindThePieceUnderThemButNotTheGap) {
  StageText text;
  text.pieces.assign(7, ".......");
  load(text);
  const eng::Vec2 centre = board->positionOfItem(3, 3);
  EXPECT_EQ(board->crushOfPoint(centre), at(3, 3));
  // Neighbouring centres are 53 apart. An offset of 25.9 still hits the piece and 26.5, halfway,
  // hits none, while 27.5 lies only 25.5 from the next centre and so finds that piece.
  EXPECT_EQ(board->crushOfPoint(centre + eng::Vec2(25.9f, -25.9f)), at(3, 3));
  EXPECT_EQ(board->crushOfPoint(centre + eng::Vec2(26.5f, 0)), nullptr);
  EXPECT_EQ(board->crushOfPoint(centre + eng::Vec2(0, 26.5f)), nullptr);
  EXPECT_EQ(board->crushOfPoint(centre + eng::Vec2(27.5f, 0)), at(3, 4));
  EXPECT_EQ(board->crushOfPoint(eng::Vec2(5, 5)), nullptr);
}

TEST_F(BoardLoadTest, CellKindsShapeTheBoard) {
  StageText text;
  // Drawn top row first, so the first string of each matrix is row 2 and the last is row 0.
  text.pieces = {"0123", "4501", "2345"};
  text.kinds = {"E207", "1456", "0000"};
  text.hBars = {"0000", "0100", "0000"};
  text.vBars = {"0000", "0000", "0010"};
  text.targets = {1, 2, 0, 0, 0, 0, 0, 0, 3};
  load(text);
  // The sum of the targets: 1 + 2 + 3.
  EXPECT_EQ(board->getBossHP(), 6);
  EXPECT_EQ(at(2, 0), nullptr) << "empty at start";
  EXPECT_FALSE(at(2, 1)->isVisible()) << "hole";
  EXPECT_TRUE(board->isWallSprite(2, 1));
  EXPECT_TRUE(board->isWallSprite(at(2, 1), false));
  EXPECT_FALSE(at(2, 3)->isVisible()) << "fixed";
  // The second argument decides whether a fixed cell counts as a wall; the hole above counts even
  // with false.
  EXPECT_FALSE(board->isWallSprite(at(2, 3), false));
  EXPECT_TRUE(board->isWallSprite(at(2, 3), true));
  EXPECT_TRUE(board->isWallNoMoveSprite(at(2, 3)));
  EXPECT_FALSE(board->isWallNoMoveSprite(nullptr));
  // The hidden piece still carries the colour drawn for it.
  EXPECT_EQ(at(2, 3)->getImgIndex(), 3);
  EXPECT_EQ(modeAt(1, 0), DisplayMode::Lock);
  EXPECT_EQ(at(1, 0)->getImgIndex(), 4);
  EXPECT_EQ(modeAt(1, 1), DisplayMode::Block);
  EXPECT_EQ(at(1, 1)->getBlockCount(), 3);
  EXPECT_EQ(modeAt(1, 2), DisplayMode::BlackHole);
  EXPECT_EQ(modeAt(1, 3), DisplayMode::Machine);
  EXPECT_EQ(board->getBlackHoleList(), std::vector<KLCrushSprite*>{at(1, 2)});
  EXPECT_EQ(board->getMachineList(), std::vector<KLCrushSprite*>{at(1, 3)});
  ASSERT_NE(board->hBarAt(1, 1), nullptr);
  EXPECT_EQ(board->hBarAt(1, 1)->getDisplayMode(), DisplayMode::CrushWall);
  EXPECT_EQ(board->hBarAt(1, 1)->getRotation(), 90);
  EXPECT_EQ(board->hBarAt(1, 1)->getParent(), board->getBarLayer());
  ASSERT_NE(board->vBarAt(0, 2), nullptr);
  EXPECT_EQ(board->vBarAt(0, 2)->getPosition(), board->positionOfCrushWall(0, 2, false));
  EXPECT_EQ(board->hBarAt(0, 2), nullptr);

  board->fillVacancies();
  ASSERT_NE(at(2, 0), nullptr) << "the first gravity pass fills the empty cell";
  // No frame has run since the gravity pass, so the new piece still stands at the height it drops
  // from.
  EXPECT_EQ(at(2, 0)->getPositionY(), 600);
}

// The shadow row sits at z-order 1 under the pieces, one sprite per column without a hole at the bottom.
TEST_F(BoardLoadTest, OnlyBoardsOfNineRowsGetTheShadowRow) {
  for (int height : {8, 9}) {
    eng::Director::getInstance()->reset();
    StageText text;
    text.pieces.assign(height, ".......");
    text.kinds.assign(height, "0000000");
    // The last string is the bottom row, so this puts a hole under column 0.
    text.kinds.back() = "2000000";
    load(text);
    int shadows = 0;
    // Under the pieces, in the layer drawn once.
    for (eng::Node* layer : board->getChildren())
      if (dynamic_cast<eng::BakedNode*>(layer))
        for (eng::Node* child : layer->getChildren()) shadows += child->getLocalZOrder() == 1;
    // Seven columns less the one with the hole leave 6.
    EXPECT_EQ(shadows, height == 9 ? 6 : 0) << height;
  }
}

}  // namespace
