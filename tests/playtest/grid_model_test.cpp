// The players' picture of the board: it must see exactly the swaps the board takes, and the
// greedy player must rank them targets first, then special pieces, then pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/ref.h"
#include "game/board/kl_game_layer.h"
#include "tests/support/engine_test.h"
#include "tools/playtest/play_runner.h"

namespace {

using namespace playtest;

class PlayerView : public gbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayRunner::prepareEngine(GLAZEBERRY_BUILD_ASSETS);
  }
};

// The swaps the board itself would take: both pieces movable, no bar between them, and the
// board's own move test finds a run.
std::set<std::pair<int, int>> boardSwaps(KLGameLayer& board) {
  std::set<std::pair<int, int>> out;
  const int w = board.getBoardWidth(), h = board.getBoardHeight();
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      KLCrushSprite* a = board.pieceAt(r, c);
      if (!a || board.isNotTouchMoved(a)) continue;
      const struct {
        int row, col, side;
      } next[] = {{r + 1, c, 1}, {r, c + 1, 4}};
      for (const auto& n : next) {
        if (n.row >= h || n.col >= w) continue;
        KLCrushSprite* b = board.pieceAt(n.row, n.col);
        if (!b || board.isNotTouchMoved(b) || !board.getCrushWall(a, n.side)) continue;
        if (board.testSwapCrush(a, b)) out.insert({r * w + c, n.row * w + n.col});
      }
    }
  }
  return out;
}

TEST_F(PlayerView, SeesExactlyTheSwapsTheBoardTakes) {
  // Locks, holes, meteors, black holes, bars and hidden pieces, machines, everything at once.
  for (int stage : {18, 47, 56, 71, 89, 119}) {
    PlaySettings settings;
    settings.stage = stage;
    settings.seed = 2;
    PlayRunner runner(settings);
    runner.load();
    int checked = 0;
    std::size_t lastMoves = 99;
    while (checked < 8 && runner.advance()) {
      KLGameLayer& board = *runner.board();
      if (!board.isSettled() || !board.isTouchAllowed() || runner.moves().size() == lastMoves) continue;
      lastMoves = runner.moves().size();
      std::set<std::pair<int, int>> seen;
      for (const Swap& s : GridModel::fromBoard(board).legalSwaps()) seen.insert({s.from, s.to});
      EXPECT_EQ(seen, boardSwaps(board)) << "stage " << stage << " after " << lastMoves << " moves";
      ++checked;
    }
    EXPECT_EQ(checked, 8) << "stage " << stage;
  }
}

// A board from text, top row first: '0'..'2' colours, '-' fillers of colours 3..5 laid out so
// that they never line up.
struct Fixture {
  explicit Fixture(std::vector<std::string> text) : rows(std::move(text)) {}
  std::vector<std::string> rows;
  std::vector<int> pieces, zeros;
  KLGameLayer* load(const std::array<int, kTargetCount>& targets) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    pieces.assign(w * h, 0);
    zeros.assign(w * h, 0);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        const char ch = rows[h - 1 - r][c];
        pieces[r * w + c] = ch == '-' ? 3 + (r + c) % 3 : ch - '0';
      }
    KLGameLayer* board = KLGameLayer::create();
    board->retain();
    EXPECT_TRUE(board->initStage(w, h, 1000, 20, 6, 5, targets.data(), zeros.data(), zeros.data(), zeros.data(),
                                 pieces.data()));
    return board;
  }
};

TEST_F(PlayerView, GreedyTakesTargetsThenSpecialPiecesThenMostPieces) {
  const std::vector<std::string> choice = {
      "--1---",  // a blue run of four (a stripe) by dragging up at row 3, column 2
      "11-1--",
      "-0----",  // a purple run of three by dragging up at row 1, column 1
      "0-0---",
      "------",
  };
  const std::vector<std::string> twoRuns = {
      "------",
      "-01---",
      "-01---",
      "-10---",  // swapping columns 1 and 2 of row 1 makes two runs of three
      "2-22--",  // a run of three at the bottom
  };
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::array<int, kTargetCount> targets;
    Swap expected;
  };
  const Case cases[] = {
      {"purple is a target", choice, {10, 0, 0, 0, 0, 0, 0, 0, 0}, {7, 13}},
      {"no colour target", choice, {0, 0, 0, 0, 0, 0, 0, 0, 9}, {20, 26}},
      {"most pieces", twoRuns, {0, 0, 0, 0, 0, 0, 0, 0, 9}, {7, 8}},
  };
  for (const Case& c : cases) {
    Fixture fixture(c.rows);
    KLGameLayer* board = fixture.load(c.targets);
    for (uint64_t seed : {1, 2, 3}) {
      PlayerRandom dice(seed);
      GreedyPlayer greedy;
      const std::optional<Swap> swap = greedy.choose(GridModel::fromBoard(*board), dice);
      ASSERT_TRUE(swap) << c.name;
      EXPECT_EQ(*swap, c.expected) << c.name << ": chose " << swap->from << " -> " << swap->to;
    }
    board->release();
  }
}

TEST_F(PlayerView, AFirstPassCountsWhatSpecialPiecesTake) {
  // Dragging the stripe at row 1, column 0 up makes a run of three reds whose stripe clears
  // row 2: three reds, then the five other pieces of the stripe's row.
  Fixture fixture({
      "-1----",
      "-1----",
      "1-----",
      "------",
  });
  KLGameLayer* board = fixture.load({0, 3, 0, 0, 0, 0, 0, 0, 0});
  board->pieceAt(1, 0)->setDisplayMode(DisplayMode::Horizontal);
  GridModel model = GridModel::fromBoard(*board);
  const std::vector<Swap> swaps = model.legalSwaps();
  ASSERT_NE(std::find(swaps.begin(), swaps.end(), Swap{6, 7}), swaps.end());
  const MoveOutcome out = model.play({6, 7}, nullptr);
  EXPECT_EQ(out.removed[1], 3);
  EXPECT_EQ(out.targetGain, 3);
  EXPECT_EQ(out.piecesRemoved(), 3 + 5);
  EXPECT_EQ(out.specialsMade, 0);
  EXPECT_TRUE(model.targetsDone());
  board->release();
}

}  // namespace
