#pragma once
// Real boards from a few rows of digits, stepped headless at 1/60 s.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "game/board/kl_game_layer.h"
#include "tests/support/game_test.h"

// A stage drawn as text, top row first, one character per cell.
//   pieces: '0'..'7' a colour, '.' a random colour, '-' a filler of colour 3, 4 or 5 laid out
//           diagonally, so that fillers never make a run
//   kinds:  '0' plain, '1' locked, '2' hole, '4' meteor, '5' black hole, '6' machine,
//           '7' fixed, 'E' empty at start (absent: all plain)
//   hBars / vBars: '1' a bar on the cell's top / right edge (absent: none)
struct StageText {
  std::vector<std::string> pieces;
  std::vector<std::string> kinds;
  std::vector<std::string> hBars;
  std::vector<std::string> vBars;
  // A far-off meteor target by default: a board without targets would be won at once, and a
  // meteor target leaves the colours of new pieces alone.
  std::array<int, kTargetCount> targets{0, 0, 0, 0, 0, 0, 0, 0, 99};
  int moves = 20;
  int colours = 6;
  int stage = 1;
};

class BoardTest : public gbtest::GameTest {
 protected:
  void TearDown() override;

  // Loads the stage into a running scene; the board is not started.
  KLGameLayer* load(const StageText& text, KLBoardHooks hooks = {});
  // Starts the board and steps until its first turn has closed.
  KLGameLayer* start(const StageText& text, KLBoardHooks hooks = {});

  void step(int frames = 1);
  void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }
  // Steps until `done` holds; false after `maxFrames`.
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 600);
  // Steps until the board is settled and waits for the player.
  bool settle(int maxFrames = 1200);

  // Touch the piece in (row, col) and drag it one cell towards `dRow`, `dCol`.
  void drag(int row, int col, int dRow, int dCol);
  void touch(int row, int col);

  // Ends the scene and everything else, and checks that nothing it made is still alive.
  void resetAndExpectNoLeak();

  KLCrushSprite* at(int row, int col) const { return board->pieceAt(row, col); }
  DisplayMode modeAt(int row, int col) const { return at(row, col)->getDisplayMode(); }
  KLGameLayer* board = nullptr;

 private:
  std::vector<int> kinds_, hBars_, vBars_, pieces_;
};
