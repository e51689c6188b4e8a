// The editor scene: its start values, the value rows and their bounds, the palette, the
// painting rules, the bar toggles and Build.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/editor_fixture.h"

namespace edtest {
namespace {

using Color = eng::Color3B;

// The tests read a cell's kind off its button's colour, so they compare with the editor's own
// colour for that kind; a colour value can change there without touching a test.
Color kindColour(CellKind kind) { return KLStageEdit::getKindColour(static_cast<int>(kind)); }

class EditorScene : public EditorTest {
 protected:
  // A fatal failure in SetUp() makes gtest skip the test body, so no test reaches ed() when the
  // editor did not open.
  void SetUp() override {
    EditorTest::SetUp();
    openEditor();
    ASSERT_NE(editor(), nullptr);
  }
  // Looks the running editor up on each call instead of keeping a pointer from SetUp(). It
  // dereferences without a check, so it may be called only while the editor is the running scene.
  KLStageEdit& ed() { return *editor(); }
  eng::ui::Button* cellAt(int row, int col) { return ed().getCellButton(row, col); }
  std::string label(int row) { return ed().getValueLabel(row)->getString(); }
};

TEST_F(EditorScene, OpensOnTheStartValuesAndASevenBySevenGridOfWhiteCells) {
  // Label texts in this file are read after a frame has run, while colours and tags are also read
  // straight after a press.
  frames(1);
  const char* const labels[] = {"关卡：1",    "限制步数：20", "怪物种类：6", "锁怪步数：5",
                                "网格宽：7", "网格高：7",   "3星分数：2000", "增加怪物"};
  for (int row = 0; row < 8; ++row) EXPECT_EQ(label(row), labels[row]);
  for (int image = 0; image < kTargetCount; ++image) EXPECT_EQ(ed().getTargetLabel(image)->getString(), "0");
  ASSERT_TRUE(ed().isGridBuilt());
  EXPECT_EQ(ed().getGridWidth(), 7);
  EXPECT_EQ(ed().getGridHeight(), 7);
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      EXPECT_EQ(cellAt(r, c)->getColor(), kindColour(CellKind::Plain));
      // The tag holds the preset monster's palette index; -1 stands for no preset, which the
      // export writes as -1 too.
      EXPECT_EQ(cellAt(r, c)->getTag(), -1);
      EXPECT_EQ(cellAt(r, c)->getPosition(), ed().positionOfItem(r, c)) << "landed";
      EXPECT_EQ(ed().getHBarToggle(r, c)->getColor(), Color::GREEN);
      EXPECT_EQ(ed().getVBarToggle(r, c)->getColor(), Color::GREEN);
    }
  }
  // The game board's 7 x 7 origin (55, 195.5), 54 points lower.
  EXPECT_EQ(ed().positionOfItem(0, 0), eng::Vec2(81, 167.5f));
  // The last argument picks the bar. The horizontal one lies 28 points above the cell's centre
  // (167.5 + 28 = 195.5), the vertical one 28 points to its right (81 + 28 = 109).
  EXPECT_EQ(ed().positionOfWall(0, 0, true), eng::Vec2(81, 195.5f));
  EXPECT_EQ(ed().positionOfWall(0, 0, false), eng::Vec2(109, 167.5f));
  // The marker stands off the screen at (-50, -50) while no palette entry is selected.
  EXPECT_EQ(ed().getSelectionMarker()->getPosition(), eng::Vec2(-50, -50));
  EXPECT_EQ(ed().getPaintColour(), kindColour(CellKind::Plain));
}

TEST_F(EditorScene, TheValueButtonsStepWithinTheirBounds) {
  // Most rows press past both bounds, and the downs start from what the ups left. Stage: 1 + 125
  // would be 126 and stops at 120, then 130 downs stop at 1. Score moves in steps of 500: 2000 + 2
  // x 500 = 3000, and seven downs stop at 0 instead of -500. The moves row stays below any upper
  // bound: 20 + 3 = 23.
  const struct {
    const char* up;
    const char* down;
    int row;
    const char* text;
    int ups, afterUps, downs, afterDowns;
  } cases[] = {
      {"stageUp", "stageDown", 0, "关卡：", 125, 120, 130, 1},
      {"moveCountUp", "moveCountDown", 1, "限制步数：", 3, 23, 30, 0},
      {"monsterTypeUp", "monsterTypeDown", 2, "怪物种类：", 4, 8, 9, KLStageEdit::kMinColours},
      {"lockRandUp", "lockRandDown", 3, "锁怪步数：", 1, 6, 7, 0},
      {"widthUp", "widthDown", 4, "网格宽：", 4, kMaxBoardSide, 10, 1},
      {"heightUp", "heightDown", 5, "网格高：", 3, kMaxBoardSide, 9, 1},
      {"scoreUp", "scoreDown", 6, "3星分数：", 2, 3000, 7, 0},
  };
  for (const auto& c : cases) {
    press(c.up, c.ups);
    frames(1);
    EXPECT_EQ(label(c.row), c.text + std::to_string(c.afterUps)) << c.up;
    press(c.down, c.downs);
    frames(1);
    EXPECT_EQ(label(c.row), c.text + std::to_string(c.afterDowns)) << c.down;
  }
}

TEST_F(EditorScene, TheTargetButtonsChangeTheSelectedPaletteEntryOnly) {
  press("needToRemoveUp");
  frames(1);
  for (int image = 0; image < kTargetCount; ++image)
    EXPECT_EQ(ed().getTargetLabel(image)->getString(), "0") << "nothing selected yet";

  press(kPalette[1]);
  EXPECT_EQ(ed().getSelectionMarker()->getPosition(), eng::Vec2(80, 660));
  // An up adds 5 and a down takes 1, so two ups give 10, ten downs reach 0 and the eleventh must
  // leave it there.
  press("needToRemoveUp", 2);
  frames(1);
  EXPECT_EQ(ed().getTargetLabel(1)->getString(), "10");
  press("needToRemoveDown", 11);
  frames(1);
  EXPECT_EQ(ed().getTargetLabel(1)->getString(), "0");

  press(kPalette[kMeteorImage]);
  press("needToRemoveUp");
  // Choosing a cell kind drops the palette selection. The three ups that follow have no entry to
  // act on, so the meteor's target stays at the 5 it got from the single press before.
  press("white");
  EXPECT_EQ(ed().getSelectionMarker()->getPosition(), eng::Vec2(-50, -50));
  press("needToRemoveUp", 3);
  frames(1);
  EXPECT_EQ(ed().getTargetLabel(kMeteorImage)->getString(), "5") << "a cell kind selected: no target changes";
  EXPECT_EQ(ed().getTargetLabel(1)->getString(), "0");
}

TEST_F(EditorScene, PaintingFollowsTheCellKindAndThePalette) {
  // A cell kind paints its colour; the same kind again clears the cell to plain.
  press("blue");
  press("cell_3_3");
  EXPECT_EQ(cellAt(3, 3)->getColor(), kindColour(CellKind::Locked));
  press("cell_3_3");
  EXPECT_EQ(cellAt(3, 3)->getColor(), kindColour(CellKind::Plain));

  // Monsters go on plain and locked cells, which keep their kind.
  press("cell_2_2");
  // Blue was still the paint when cell 2,2 was pressed, so it is locked, while cell 0,0 is
  // untouched and plain: one cell of each kind that accepts a monster.
  press(kPalette[4]);
  press("cell_2_2");
  press("cell_0_0");
  EXPECT_EQ(cellAt(2, 2)->getColor(), kindColour(CellKind::Locked));
  EXPECT_EQ(cellAt(2, 2)->getTag(), 4);
  EXPECT_EQ(cellAt(0, 0)->getColor(), kindColour(CellKind::Plain));
  EXPECT_EQ(cellAt(0, 0)->getTag(), 4);

  // On any other kind the monster resets the cell to plain with a random piece.
  press("red");
  press("cell_5_5");
  EXPECT_EQ(cellAt(5, 5)->getColor(), kindColour(CellKind::Hole));
  press(kPalette[4]);
  // The press undoes the hole but does not place monster 4, hence the tag of -1 below.
  press("cell_5_5");
  EXPECT_EQ(cellAt(5, 5)->getColor(), kindColour(CellKind::Plain)) << "red was the paint colour: the cell clears";
  EXPECT_EQ(cellAt(5, 5)->getTag(), -1);

  // A kind over a preset monster drops the monster.
  press("gray");
  press("cell_0_0");
  EXPECT_EQ(cellAt(0, 0)->getColor(), kindColour(CellKind::Fixed));
  EXPECT_EQ(cellAt(0, 0)->getTag(), -1);
}

// The board takes no meteor as an initial piece: the meteor on a cell makes a meteor cell.
TEST_F(EditorScene, TheMeteorOnACellMakesItAMeteorCell) {
  press(kPalette[kMeteorImage]);
  for (const char* name : {"cell_1_1", "cell_1_2"}) press(name);
  press("blue");
  // A locked cell keeps its kind under a monster but not under the meteor, so it is tried here
  // beside the two plain ones.
  press("cell_4_4");
  press(kPalette[kMeteorImage]);
  press("cell_4_4");
  // The first pair is spelled out because the list's element type is deduced from it; bare braces
  // alone would give the compiler no type.
  for (auto [r, c] : {std::pair{1, 1}, {1, 2}, {4, 4}}) {
    EXPECT_EQ(cellAt(r, c)->getColor(), kindColour(CellKind::Meteor)) << r << "," << c;
    EXPECT_EQ(cellAt(r, c)->getTag(), -1) << r << "," << c;
  }
}

TEST_F(EditorScene, BarTogglesTurnRedAndBackToGreen) {
  press("hBar_2_3");
  press("vBar_0_6");
  EXPECT_EQ(ed().getHBarToggle(2, 3)->getColor(), Color::RED);
  EXPECT_EQ(ed().getVBarToggle(0, 6)->getColor(), Color::RED);
  // Each cell has its own horizontal and vertical toggle, so pressing hBar_2_3 must leave vBar_2_3
  // alone.
  EXPECT_EQ(ed().getVBarToggle(2, 3)->getColor(), Color::GREEN) << "the other edge of the cell";
  press("hBar_2_3");
  EXPECT_EQ(ed().getHBarToggle(2, 3)->getColor(), Color::GREEN);
}

TEST_F(EditorScene, BuildKeepsThePaintUntilTheSizeChanges) {
  press(kPalette[2]);
  press("cell_1_1");
  paintKind("magenta", {{6, 6}});
  press("vBar_3_3");
  // Buttons are found by name, so the string has to match the editor's spelling letter for letter.
  press("Bulid");
  // This check has to come before land(), after which the cells stand at their final positions
  // again.
  EXPECT_NE(cellAt(1, 1)->getPosition(), ed().positionOfItem(1, 1)) << "the new grid slides in";
  land();
  EXPECT_EQ(cellAt(1, 1)->getTag(), 2);
  EXPECT_EQ(cellAt(6, 6)->getColor(), kindColour(CellKind::BlackHole));
  EXPECT_EQ(ed().getVBarToggle(3, 3)->getColor(), Color::RED);

  // The up button changes the value alone; the grid takes the new width at the next Build, which
  // then starts from an unpainted stage instead of carrying the paint over.
  press("widthUp");
  press("Bulid");
  land();
  ASSERT_EQ(ed().getGridWidth(), 8);
  ASSERT_EQ(ed().getGridHeight(), 7);
  EXPECT_EQ(ed().positionOfItem(0, 0).x, 54.5f) << "an 8-wide grid is centred";
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(cellAt(r, c)->getColor(), kindColour(CellKind::Plain)) << r << "," << c;
      EXPECT_EQ(cellAt(r, c)->getTag(), -1) << r << "," << c;
      EXPECT_EQ(ed().getVBarToggle(r, c)->getColor(), Color::GREEN) << r << "," << c;
    }
  }
  int cells = 0, bars = 0;
  for (eng::Node* child : editor()->getChildren()) {
    // starts_with() gives a bool, which adds as 0 or 1. The 8 x 7 grid has 56 cells and two
    // toggles for each, 112; leftovers of the 7 x 7 grid would push the counts above that.
    cells += child->getName().starts_with("cell_");
    bars += child->getName().starts_with("hBar_") + child->getName().starts_with("vBar_");
  }
  EXPECT_EQ(cells, 56) << "the old grid is gone";
  EXPECT_EQ(bars, 112);
}

}  // namespace
}  // namespace edtest
