#pragma once
// A simulated player's picture of the board: what is on screen (pieces, their colours and
// modes, bars, hole and fixed cells, the targets still open) in a plain grid it can copy and
// play forward in its head. It follows the rules a player learns (runs, special pieces, what
// they clear, meteor and machine hits, gravity) closely enough to rank moves; new pieces come
// from the player's own generator, since nobody can see what will drop in.
#include <array>
#include <cstdint>
#include <vector>

#include "game/board/kl_crush_sprite.h"
#include "game/board/stage_tables.h"
#include "tools/playtest/player_random.h"

class KLGameLayer;

namespace playtest {

// One drag: the piece in `from` towards its neighbour in `to` (cell indices).
struct Swap {
  int from = 0;
  int to = 0;
  bool operator==(const Swap&) const = default;
};

// What one move did in the model.
struct MoveOutcome {
  std::array<int, 12> removed{};  // pieces removed per image
  int meteorHits = 0;             // hits on meteor blocks, the removing one included
  int specialsMade = 0;
  int score = 0;
  int targetGain = 0;  // removals and meteor hits that count towards open targets
  int piecesRemoved() const;
};

class GridModel {
 public:
  // The board as the player sees it.
  static GridModel fromBoard(const KLGameLayer& board);

  int width() const { return width_; }
  int height() const { return height_; }
  int cells() const { return width_ * height_; }
  int targetLeft(int image) const { return targets_[image]; }
  bool targetsDone() const;
  // Target pieces still open; a meteor counts three (its hits).
  int openTargetWork() const;

  // Every swap the board accepts, in cell order (a piece and its upper, then right neighbour).
  std::vector<Swap> legalSwaps() const;
  // Plays the swap: with `refills`, the whole move through its cascades with new pieces
  // drawn from it; without, only the first detection pass.
  MoveOutcome play(const Swap& swap, PlayerRandom* refills);

 private:
  struct Cell {
    int8_t image = -1;  // -1: empty
    DisplayMode mode = DisplayMode::Normal;
    int8_t hits = 0;  // meteor hits left, machine charge
    bool marked = false;
    bool ignore = false;
  };
  using Run = std::vector<int>;

  bool hidden(int i) const;
  bool movable(int i) const;
  bool stuck(int i) const;
  bool edgeOpen(int a, int b) const;
  void run(int start, bool horizontal, Run& out) const;
  bool makesRun(int a, int b);
  bool detect(MoveOutcome& out);
  void handleRun(const Run& run, bool vertical, MoveOutcome& out);
  bool makeCross(const Run& run, MoveOutcome& out);
  void convert(int at, DisplayMode mode, const Run& run, MoveOutcome& out);
  void mark(int i, MoveOutcome& out);
  void markLine(int i, bool column, MoveOutcome& out);
  void hitNeighbour(int i, MoveOutcome& out);
  void hitBars(const Run& run, bool vertical);
  void removeMarked(MoveOutcome& out);
  bool gravity(PlayerRandom& refills);
  bool isSwapped(int i) const { return i == swapped_[0] || i == swapped_[1]; }

  int width_ = 0, height_ = 0, colours_ = 6, stage_ = 0, combo_ = 1;
  std::array<int, kTargetCount> targets_{};
  std::array<bool, kTargetCount> isTarget_{};
  std::vector<CellKind> kinds_;
  std::vector<Cell> grid_;
  std::vector<int8_t> hBars_, vBars_;  // hits left on the bar over / right of each cell
  std::array<int, 2> swapped_{-1, -1};
};

}  // namespace playtest
