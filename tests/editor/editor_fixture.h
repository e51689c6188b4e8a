#pragma once
// The stage editor as a designer uses it: opened on a save on a temporary file, driven by
// the names of its buttons ("widthUp", "C_Monster_hongse.png", "blue", "cell_2_3",
// "hBar_2_3", "Play"), and its test play on the real board under the test HUD.
#include <string>
#include <utility>
#include <vector>

#include "game/board/kl_game_layer.h"
#include "game/editor/kl_game_ui_scene.h"
#include "game/editor/kl_stage_edit.h"
#include "tests/support/game_test.h"

namespace edtest {

// Palette names by image: the eight monsters, then the meteor.
extern const char* const kPalette[kTargetCount];

// The stage every round trip builds: stage 33, 8 x 6, every cell kind, bars and presets.
struct SampleStage {
  static constexpr int kStage = 33;
  static constexpr int kWidth = 8;
  static constexpr int kHeight = 6;
};

class EditorTest : public gbtest::GameTest {
 protected:
  // The editor as the developer entry opens it, its grid landed.
  void openEditor();
  // Frames until the cells and toggles have slid in.
  void land();

  // What runs now: the editor, or the board and HUD of a test play (null when absent).
  KLStageEdit* editor() const;
  KLGameLayer* board() const;
  KLGameUIScene* hud() const;

  // Taps a button by name, `times` times; a failure names the button.
  void press(const std::string& name, int times = 1);
  // Paints preset monsters from rows of digits, top row first: '0'..'7' that monster, any
  // other character leaves the cell as it is.
  void paintPieces(const std::vector<std::string>& rows);
  // Paints cells (row, column) with a cell kind, by its entry's colour name.
  void paintKind(const std::string& colour, const std::vector<std::pair<int, int>>& cells);
  // Builds SampleStage from the start values and leaves the editor showing it.
  void buildSampleStage();

  std::string storedLine(const std::string& key) { return store().getStringForKey(key); }

  // The test play's board settled and open to the player's touch.
  bool settle();
  // A player's drag of the piece at (row, col) one cell over.
  void drag(int row, int col, int dRow, int dCol);
};

}  // namespace edtest
