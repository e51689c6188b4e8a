/*
 * Turns a text drawing into a started rules board, and drains a board's events as bare kinds for
 * tests to compare.
 */
#include "tests/rules/rules_fixture.h"

klrules::Board rulesBoard(const RulesText& text, klrules::Dice& dice) {
  const int height = static_cast<int>(text.pieces.size());
  // Needs at least one row, and no row shorter than the first.
  const int width = static_cast<int>(text.pieces[0].size());
  std::vector<int> pieces(width * height), kinds(width * height, 0), bars(width * height, 0);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      // Text runs top down, cells bottom up: with 5 x 5, r = 4, c = 1 gives cell 1.
      const int i = (height - 1 - r) * width + c;
      const char p = text.pieces[r][c];
      pieces[i] = p == '-' ? 3 + (i / width + i % width) % 3 : p - '0';
      if (!text.kinds.empty()) {
        const char k = text.kinds[r][c];
        kinds[i] = k == 'E' ? static_cast<int>(CellKind::EmptyStart) : k - '0';
      }
    }
  }
  klrules::Board board;
  board.setStageNum(text.stage);
  board.initStage({width, height, 1000, text.moves, 6, 5, text.targets.data(), kinds.data(), bars.data(),
                   bars.data(), pieces.data()},
                  dice);
  board.useHolyLightItem(false, dice);
  // Events listed by loading and starting would otherwise mix with those of the test's first step.
  board.clearEvents();
  return board;
}

std::vector<klrules::BoardEventKind> takeKinds(klrules::Board& b) {
  std::vector<klrules::BoardEventKind> kinds;
  for (const klrules::BoardEvent& e : b.events()) kinds.push_back(e.kind);
  b.clearEvents();
  return kinds;
}
