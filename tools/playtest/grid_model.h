#pragma once
// What a simulated player sees of a board, and what it makes of a move there. Its picture is
// the rules board itself, less what nothing on screen shows: the turns each black hole has
// left (in the player's head a black hole never comes). It plays moves forward on copies of
// that picture with the board's own rules; new pieces come from the player's dice, since
// nobody can see what will drop in.
#include <array>
#include <vector>

#include "game/rules/board.h"
#include "tools/playtest/player_random.h"

class KLGameLayer;

namespace playtest {

// One drag: the piece in `from` towards its neighbour in `to` (cell indices).
struct Swap {
  int from = 0;
  int to = 0;
  bool operator==(const Swap&) const = default;
};

// What a move took.
struct MoveOutcome {
  std::array<int, kCrushWallImageIndex + 1> removed{};  // pieces per image
  int meteorHits = 0;                                   // the one that takes a meteor too
  int specialsMade = 0;
  int targetGain = 0;  // removed pieces and meteor hits that count towards open targets
  int piecesRemoved() const;
};

class GridModel {
 public:
  explicit GridModel(const klrules::Board& board);
  // The picture of a board on screen.
  static GridModel fromBoard(const KLGameLayer& board);

  const klrules::Board& board() const { return board_; }
  bool targetsDone() const;
  // Every swap the board takes, in cell order (a piece and its upper, then right neighbour).
  std::vector<Swap> legalSwaps() const;
  // The swap's first detection pass, with the special pieces it sets off.
  MoveOutcome firstPass(const Swap& swap) const;
  // The whole move through its cascades, as far as the board settles.
  MoveOutcome play(const Swap& swap, PlayerRandom& dice);

 private:
  klrules::Board board_;
};

}  // namespace playtest
