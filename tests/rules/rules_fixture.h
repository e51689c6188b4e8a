#pragma once
// Rules boards drawn as text, the way the board scene's tests draw theirs, and played with no
// view at all: no engine, no assets, microseconds a test.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/board.h"

// Dice of the tests: a fixed sequence that every run repeats, and a count of the draws.
class TestDice final : public klrules::Dice {
 public:
  int rand(int low, int high) override {
    ++draws;
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return low + static_cast<int>((state_ >> 33) % static_cast<uint64_t>(high - low + 1));
  }
  int draws = 0;

 private:
  uint64_t state_ = 7;
};

// A stage as text, top row first, one character per cell.
//   pieces: '0'..'7' a colour, '-' a filler of colour 3, 4 or 5 laid out diagonally, so that
//           fillers never make a run
//   kinds:  '0' plain, '1' locked, '2' hole, '4' meteor, '5' black hole, '6' machine,
//           '7' fixed, 'E' empty at start (absent: all plain)
struct RulesText {
  std::vector<std::string> pieces;
  std::vector<std::string> kinds;
  // A far-off meteor target by default: a board without targets would be won at once.
  std::array<int, kTargetCount> targets{0, 0, 0, 0, 0, 0, 0, 0, 99};
  int moves = 20;
  int stage = 1;
};

// The board of the text, loaded and started (its first turn end still to come).
klrules::Board rulesBoard(const RulesText& text, klrules::Dice& dice);
// The cell of a row and column counted as the text shows them: row 0 at the bottom.
inline int cellAt(const klrules::Board& b, int row, int col) { return b.cellOf(row, col); }
// The kinds of the board's events, in order, and then none.
std::vector<klrules::BoardEventKind> takeKinds(klrules::Board& b);
