// The export: the five stage-table lines in the store, byte for byte, each stage under its
// own keys; the stage files hold the tables in exactly that text.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/editor/stage_export.h"
#include "tests/editor/editor_fixture.h"

namespace edtest {
namespace {

// The exported lists put a comma after each value, the last one included, so the text between the
// braces of a uniform matrix is one element repeated: repeat("0,", 49) for a 7 x 7 grid.
std::string repeat(const std::string& element, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += element;
  return out;
}

class Export : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    openEditor();
  }
  // Play, then back to the editor, the lines stored on the way.
  void playAndReturn() {
    // Play replaces the editor with the test play, so the way back opens the editor anew and
    // land() has to let its grid slide in before the next press.
    press("Play");
    ASSERT_NE(hud(), nullptr);
    press("返回");
    land();
    ASSERT_NE(editor(), nullptr);
  }
};

TEST_F(Export, PlayStoresTheDefaultStageByteForByte) {
  press("Play");
  // The row holds moves 20, three-star score 2000, 6 colours, width 7, height 7 and lock interval
  // 5, then nine targets: 6 + 9 = 15 values. Each matrix has 7 x 7 = 49.
  const std::map<std::string, std::string> expected = {
      {"STAGE1", "static const int STAGE1[15] = {20,2000,6,7,7,5,0,0,0,0,0,0,0,0,0,};"},
      {"STAGE1MATRIX", "static const int STAGE1MATRIX[49] = {" + repeat("0,", 49) + "};"},
      {"STAGE1WALLMATRIXH", "static const int STAGE1WALLMATRIXH[49] = {" + repeat("0,", 49) + "};"},
      {"STAGE1WALLMATRIXV", "static const int STAGE1WALLMATRIXV[49] = {" + repeat("0,", 49) + "};"},
      {"STAGE1SPRITEMATRIX", "static const int STAGE1SPRITEMATRIX[49] = {" + repeat("-1,", 49) + "};"},
  };
  relaunch();  // flushed: a new process finds them
  for (const auto& [key, text] : expected) EXPECT_EQ(storedLine(key), text) << key;
  EXPECT_EQ(store().entries().size(), expected.size()) << "nothing else written";
}

TEST_F(Export, StageTwelveOnANineByNineGrid) {
  press("stageUp", 11);
  press("widthUp", 2);
  press("heightUp", 2);
  // Without this Build the grid on the screen, and so the export, would still be 7 x 7.
  press("Bulid");
  land();
  press(kPalette[8]);
  // Three ups of 5 make the 15 that ends the row below.
  press("needToRemoveUp", 3);
  press("Play");
  const std::string row = storedLine("STAGE12");
  EXPECT_EQ(row, "static const int STAGE12[15] = {20,2000,6,9,9,5,0,0,0,0,0,0,0,0,15,};") << "the ninth target last";
  // The matrices of a two-digit stage carry the full number in key and array name alike, and their
  // length follows the grid: 9 x 9 = 81.
  for (const char* suffix : {"MATRIX", "WALLMATRIXH", "WALLMATRIXV", "SPRITEMATRIX"}) {
    const std::string key = std::string("STAGE12") + suffix;
    EXPECT_TRUE(storedLine(key).starts_with("static const int " + key + "[81] = {")) << key;
  }
}

TEST_F(Export, AHoleBottomLeftWithABarOnItsRightEdgeLeadsTheLists) {
  paintKind("red", {{0, 0}});
  press("vBar_0_0");
  press("hBar_6_6");
  press(kPalette[3]);
  press("cell_0_1");
  press("Play");
  // Cells are listed row by row from the bottom left. The hole at (0, 0) is therefore the leading
  // 2, its right-edge bar the leading 1 of the vertical list, and monster 3 at (0, 1) the second
  // value of the pieces.
  EXPECT_TRUE(storedLine("STAGE1MATRIX").starts_with("static const int STAGE1MATRIX[49] = {2,0,"));
  EXPECT_TRUE(storedLine("STAGE1WALLMATRIXV").starts_with("static const int STAGE1WALLMATRIXV[49] = {1,0,"));
  EXPECT_TRUE(storedLine("STAGE1WALLMATRIXH").ends_with(",0,1,};")) << "the top-right cell is the last";
  EXPECT_TRUE(storedLine("STAGE1SPRITEMATRIX").starts_with("static const int STAGE1SPRITEMATRIX[49] = {-1,3,-1,"));
}

TEST_F(Export, ExportingAStageAgainOverwritesItsOwnLinesOnly) {
  // An entry that belongs to no stage, which both exports and the later re-export must leave as it
  // is.
  store().setStringForKey("VodoJinBiNum", "MTAw");
  store().flush();
  playAndReturn();
  // The editor keeps its values over the test play, so this makes stage 2 with 21 moves.
  press("stageUp");
  press("moveCountUp");
  playAndReturn();
  // Two stages of five lines each and the one other entry: 5 + 5 + 1 = 11.
  const auto both = snapshot();
  ASSERT_EQ(both.size(), 11u) << "two stages and the player's entry";

  // Going back to stage 1 changes the number alone and does not load its earlier lines. The 21
  // moves entered for stage 2 therefore appear in stage 1's new row, with width 6 and 6 x 7 = 42
  // cells.
  press("stageDown");
  press("widthDown");
  press("Bulid");
  land();
  playAndReturn();
  const auto after = snapshot();
  int kept = 0;
  for (const auto& [key, value] : both) {
    bool stageOne = false;
    // Whole key names are compared; a test for the prefix STAGE1 would also match stages 10 and
    // up.
    for (int array = 0; array < kStageArrayCount; ++array) stageOne = stageOne || key == stageArrayName(1, array);
    if (stageOne) continue;
    // at() throws for a missing key, so an entry that the re-export removed fails the test as well
    // as one it changed.
    EXPECT_EQ(after.at(key), value) << key << " is not stage 1's";
    ++kept;
  }
  EXPECT_EQ(kept, 6) << "stage 2's five lines and the player's entry";
  EXPECT_EQ(storedLine("STAGE1"), "static const int STAGE1[15] = {21,2000,6,6,7,5,0,0,0,0,0,0,0,0,0,};");
  EXPECT_TRUE(storedLine("STAGE1MATRIX").starts_with("static const int STAGE1MATRIX[42] = {"));
  EXPECT_EQ(after.size(), both.size());
}

// The stage files hold each stage as the five lines the editor would export for it, in
// table order; a stage pasted from an export reads exactly like the others.
TEST(StageFiles, HoldEveryStageAsItsExportedLines) {
  // The files are joined in the order listed, which must stay ascending by stage because the loop
  // below reads the text once from front to back.
  std::string text;
  for (const char* file : {"stages_001_020.inc", "stages_021_040.inc", "stages_041_060.inc", "stages_061_080.inc",
                           "stages_081_100.inc", "stages_101_120.inc"}) {
    std::ifstream in(std::string(STAGE_FILES_DIR) + "/" + file);
    ASSERT_TRUE(in) << file;
    std::ostringstream all;
    all << in.rdbuf();
    text += all.str();
  }
  std::istringstream lines(text);
  std::string line;
  int definitions = 0;
  for (int stage = 1; stage <= kStageCount; ++stage) {
    const StageArrays a = stageArrays(stage);
    for (const StageLine& expected : stageLines(stage, a.row, a.cellKinds, a.hBars, a.vBars, a.pieces)) {
      // Moves on to the next definition and leaves it in `line` for the comparison. The stream is
      // not rewound, so a missing or misplaced line also upsets the comparisons after it.
      while (std::getline(lines, line) && !line.starts_with("static const int ")) {
        EXPECT_TRUE(line.empty() || line.starts_with("//")) << "only comments between the stages: " << line;
      }
      EXPECT_EQ(line, expected.text) << expected.key;
      ++definitions;
    }
  }
  while (std::getline(lines, line)) EXPECT_FALSE(line.starts_with("static")) << "after stage 120: " << line;
  EXPECT_EQ(definitions, kStageCount * kStageArrayCount);
}

}  // namespace
}  // namespace edtest
