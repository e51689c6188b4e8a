/*
 * Turns text stages into running boards and drives them frame by frame for the board tests. load
 * builds the tables and puts the board in a scene; start also opens it and waits for its first
 * turn to close. Touches and drags go through the engine's event dispatcher, and nothing moves
 * until step advances the frames.
 */
#include "tests/board/board_fixture.h"

#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace {

int kindOf(char c) { return c == 'E' ? static_cast<int>(CellKind::EmptyStart) : c - '0'; }

// Rows top first in the text, bottom first in the matrix.
std::vector<int> matrix(const std::vector<std::string>& rows, int width, int height, int fallback,
                        int (*value)(char)) {
  // Tables missing from the stage have no rows, so each of their cells keeps the fallback.
  std::vector<int> out(width * height, fallback);
  // With height 3, text row 0 lands in board row 2. Rows are read unchecked, so a table that is
  // given must match the size of pieces.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < width; ++c) out[(height - 1 - r) * width + c] = value(rows[r][c]);
  return out;
}

}  // namespace

void BoardTest::resetAndExpectNoLeak() {
  board = nullptr;
  endScene();
  EXPECT_EQ(eng::Ref::getLiveCount(), liveAtStart()) << "nodes or actions outlived the scene";
}

void BoardTest::TearDown() {
  board = nullptr;
  GameTest::TearDown();
}

KLGameLayer* BoardTest::load(const StageText& text, KLBoardHooks hooks) {
  const int height = static_cast<int>(text.pieces.size());
  const int width = static_cast<int>(text.pieces[0].size());
  pieces_ = matrix(text.pieces, width, height, -1, [](char c) { return c == '.' ? -1 : c == '-' ? -2 : c - '0'; });
  // Row 1, column 2 gets 3 + 3 % 3 = 3 and its right neighbour 4, so adjacent fillers always
  // differ.
  for (int i = 0; i < width * height; ++i)
    if (pieces_[i] == -2) pieces_[i] = 3 + (i / width + i % width) % 3;
  kinds_ = matrix(text.kinds, width, height, 0, kindOf);
  hBars_ = matrix(text.hBars, width, height, 0, [](char c) { return c == '1' ? 1 : 0; });
  vBars_ = matrix(text.vBars, width, height, 0, [](char c) { return c == '1' ? 1 : 0; });
  board = KLGameLayer::create();
  board->setStageNum(text.stage);
  board->setHooks(std::move(hooks));
  EXPECT_TRUE(board->initStage(width, height, 1000, text.moves, text.colours, 5, text.targets.data(),
                               kinds_.data(), hBars_.data(), vBars_.data(), pieces_.data()));
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(board);
  eng::Director::getInstance()->runWithScene(scene);
  step();
  return board;
}

KLGameLayer* BoardTest::start(const StageText& text, KLBoardHooks hooks) {
  load(text, std::move(hooks));
  board->useHolyLightItem(false);
  EXPECT_TRUE(settle());
  return board;
}

void BoardTest::step(int frames) {
  for (int i = 0; i < frames; ++i) eng::Director::getInstance()->stepFrame(1.0f / 60);
}

// Tests the condition before each frame and once after the last, so a condition that already holds
// costs no frame.
bool BoardTest::stepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

bool BoardTest::settle(int maxFrames) {
  return stepUntil([this] { return board->isSettled() && board->isTouchAllowed(); }, maxFrames);
}

void BoardTest::touch(int row, int col) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  dispatcher->injectTouchBegan(1, board->positionOfItem(row, col));
  dispatcher->injectTouchEnded(1, board->positionOfItem(row, col));
}

// Cells lie 53 units apart and rows count upwards, so a dRow of -1 drags down.
void BoardTest::drag(int row, int col, int dRow, int dCol) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  const eng::Vec2 from = board->positionOfItem(row, col);
  dispatcher->injectTouchBegan(1, from);
  dispatcher->injectTouchMoved(1, from + eng::Vec2(53.0f * dCol, 53.0f * dRow));
  dispatcher->injectTouchEnded(1, from + eng::Vec2(53.0f * dCol, 53.0f * dRow));
}
