// The players' picture of the board: it offers exactly the swaps the board takes, reads a
// move's first pass as the board plays it, hides what the screen does not show, and the
// greedy player ranks targets first, then special pieces, then pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/rules/board.h"
#include "tools/playtest/play_runner.h"

namespace {

using namespace playtest;

// A board from text, top row first: '0'..'2' colours, '-' fillers of colours 3..5 laid out so
// that they never line up; `kinds` as the stage matrix draws them ('5' a black hole).
klrules::Board boardOf(const std::vector<std::string>& rows, const std::array<int, kTargetCount>& targets,
                       const std::vector<std::string>& kinds = {}) {
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  std::vector<int> pieces(w * h, 0), cellKinds(w * h, 0), zeros(w * h, 0);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const char ch = rows[h - 1 - r][c];
      pieces[r * w + c] = ch == '-' ? 3 + (r + c) % 3 : ch - '0';
      if (!kinds.empty()) cellKinds[r * w + c] = kinds[h - 1 - r][c] - '0';
    }
  const klrules::StageSetup s{w, h, 1000, 20, 6, 5, targets.data(), cellKinds.data(), zeros.data(), zeros.data(),
                              pieces.data()};
  PlayerRandom dice(5);
  klrules::Board b;
  b.setStageNum(1);
  b.initStage(s, dice);
  b.useHolyLightItem(false, dice);
  b.clearEvents();
  return b;
}

// The swaps the board's own move test finds, every piece towards each of its four sides.
std::set<std::pair<int, int>> boardSwaps(const klrules::Board& board) {
  std::set<std::pair<int, int>> out;
  klrules::Board probe = board;
  for (int i = 0; i < probe.cells(); ++i)
    for (int side : {klrules::kUp, klrules::kDown, klrules::kLeft, klrules::kRight}) {
      const int n = probe.clampedNeighbour(i, side);
      if (n == i || probe.isNotTouchMoved(i) || probe.isNotTouchMoved(n) || !probe.getCrushWall(i, side)) continue;
      if (probe.testSwapCrush(i, n)) out.insert({std::min(i, n), std::max(i, n)});
    }
  return out;
}

TEST(PlayerModel, OffersExactlyTheSwapsTheBoardTakes) {
  // Locks, holes, meteors, black holes, bars and hidden pieces, machines, everything at once.
  for (int stage : {18, 47, 56, 71, 89, 119}) {
    PlaySettings settings;
    settings.stage = stage;
    settings.seed = 2;
    PlayRunner runner(settings);
    runner.load();
    std::size_t lastMoves = 99;
    int checked = 0;
    while (checked < 8 && runner.advance()) {
      if (!runner.board().isSettled() || runner.moves().size() == lastMoves) continue;
      lastMoves = runner.moves().size();
      std::set<std::pair<int, int>> offered;
      for (const Swap& s : GridModel(runner.board()).legalSwaps()) offered.insert({s.from, s.to});
      EXPECT_EQ(offered, boardSwaps(runner.board())) << "stage " << stage << " after " << lastMoves << " moves";
      ++checked;
    }
    EXPECT_EQ(checked, 8) << "stage " << stage;
  }
}

TEST(PlayerModel, GreedyTakesTargetsThenSpecialPiecesThenMostPieces) {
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
    const klrules::Board board = boardOf(c.rows, c.targets);
    for (uint64_t seed : {1, 2, 3}) {
      PlayerRandom dice(seed);
      GreedyPlayer greedy;
      const std::optional<Swap> swap = greedy.choose(GridModel(board), dice);
      ASSERT_TRUE(swap) << c.name;
      EXPECT_EQ(*swap, c.expected) << c.name << ": chose " << swap->from << " -> " << swap->to;
    }
  }
}

TEST(PlayerModel, AFirstPassCountsWhatSpecialPiecesTake) {
  // Dragging the stripe at row 1, column 0 up makes a run of three reds whose stripe clears
  // row 2: three reds, then the five other pieces of the stripe's row.
  klrules::Board board = boardOf({"-1----", "-1----", "1-----", "------"}, {0, 3, 0, 0, 0, 0, 0, 0, 0});
  board.editPiece(6).mode = DisplayMode::Horizontal;
  const GridModel view(board);
  const std::vector<Swap> swaps = view.legalSwaps();
  ASSERT_NE(std::find(swaps.begin(), swaps.end(), Swap{6, 7}), swaps.end());
  const MoveOutcome out = view.firstPass({6, 7});
  EXPECT_EQ(out.removed[1], 3);
  EXPECT_EQ(out.targetGain, 3);
  EXPECT_EQ(out.piecesRemoved(), 3 + 5);
  EXPECT_EQ(out.specialsMade, 0);
  EXPECT_EQ(view.board(), board) << "the pass is played on a copy";
}

// A whole move: its cascades, new pieces from the player's dice, and a black hole whose turns
// the screen does not show never comes in the player's head.
TEST(PlayerModel, AWholeMoveRunsItsCascadesWithThePlayersDice) {
  klrules::Board board = boardOf({"-----", "-----", "-----", "-1---", "1-1--"}, {0, 30, 0, 0, 0, 0, 0, 0, 0},
                                 {"00000", "00000", "00005", "00000", "00000"});
  board.editPiece(board.blackHoles()[0]).count = 1;  // the next counted move would end its turns
  GridModel first(board), second(board);
  PlayerRandom a(9), b(9);
  const MoveOutcome out = first.play({board.cellOf(1, 1), board.cellOf(0, 1)}, a);
  EXPECT_GE(out.removed[1], 3);
  EXPECT_EQ(out.targetGain, out.removed[1]);
  EXPECT_TRUE(first.board().isSettled());
  EXPECT_EQ(first.board().getMoveCount(), board.getMoveCount() - 1);
  const int hole = first.board().blackHoles()[0];
  EXPECT_EQ(hole, board.blackHoles()[0]) << "the hole did not move";
  for (int i = 0; i < first.board().cells(); ++i) EXPECT_FALSE(first.board().piece(i).empty()) << "refilled";
  second.play({board.cellOf(1, 1), board.cellOf(0, 1)}, b);
  EXPECT_EQ(first.board(), second.board()) << "the same dice, the same move";
}

}  // namespace
