// Play: the edited stage on the real board under the test HUD, its moves and bonus time,
// the clock of a timed stage, and the HUD's ways out: back to the editor with the stage
// intact, or on to the normal game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/clock.h"
#include "game/data/kl_base_data_center.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "tests/editor/editor_fixture.h"

namespace edtest {
namespace {

// Tests start in the editor on its start values, edit the stage and call play(). From then on they
// work through board() and hud(), and editor() is null until the way back opens an editor again,
// so it has to be fetched anew.
class TestPlay : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    openEditor();
  }
  void play() {
    press("Play");
    ASSERT_NE(board(), nullptr);
    ASSERT_NE(hud(), nullptr);
    ASSERT_EQ(editor(), nullptr);
  }
  std::string movesShown() { return hud()->getMovesLabel()->getString(); }
  // A 5 x 5 grid preset with kRedSwap, the red monster selected for its target.
  void paintRedSwap();
};

// Three reds a swap away: (1, 2) to the right makes "111" in the second row from the
// bottom; no other row or column holds three of a colour.
const std::vector<std::string> kRedSwap = {
    "34534",
    "45345",
    "53453",
    "11414",
    "45345",
};

// Two downs from 7 give 5 x 5. Build has to come before the painting, because a size change clears
// the cells. Red is picked last so that the target buttons act on it, whatever entry paintPieces()
// left selected.
void TestPlay::paintRedSwap() {
  press("widthDown", 2);
  press("heightDown", 2);
  press("Bulid");
  land();
  paintPieces(kRedSwap);
  press(kPalette[1]);
}

TEST_F(TestPlay, ThePaintedStagePlaysOnTheBoardAndCountsItsMoves) {
  paintRedSwap();
  press("needToRemoveUp", 6);  // 30 red: more than a move's cascade can take
  play();
  EXPECT_TRUE(KLGameScene::isEdite());
  ASSERT_EQ(board()->getBoardWidth(), 5);
  ASSERT_EQ(board()->getBoardHeight(), 5);
  // The text lists the top row first while the board's row 0 is the bottom one, hence 4 - r: row 1
  // is "11414".
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(board()->pieceAt(r, c)->getImgIndex(), kRedSwap[4 - r][c] - '0');
  EXPECT_EQ(board()->getStageNum(), 1) << "the test stage's number: its moves count";

  ASSERT_TRUE(settle());
  frames(1);
  EXPECT_EQ(movesShown(), "剩余步数：19") << "20 entered, the first turn end takes one";
  // Swaps the 4 at column 2 with the 1 at column 3, turning "11414" into "11144".
  drag(1, 2, 0, 1);
  ASSERT_TRUE(settle());
  frames(1);
  EXPECT_EQ(movesShown(), "剩余步数：18");
  // 30 - 3 = 27. A cascade may take more reds, so the test sets an upper limit instead of an exact
  // number.
  const int left = board()->getNeedToRemoveSprite(1);
  EXPECT_LE(left, 27) << "the three reds of the swap at least";
  EXPECT_EQ(hud()->getTargetLabel(1)->getString(), std::to_string(left));
  EXPECT_GT(board()->getTotolScore(), 0);
}

TEST_F(TestPlay, DoneTargetsRunTheBonusTimeAndTheWinShows) {
  paintRedSwap();
  press("needToRemoveUp");
  press("needToRemoveDown", 2);  // 3 red
  play();
  ASSERT_TRUE(settle());
  drag(1, 2, 0, 1);
  // Steps frame by frame until the stage is over; the limit of 3000 turns a bonus time that does
  // not end into a failure instead of a hang.
  for (int i = 0; i < 3000 && !board()->getStageOver(); ++i) frames(1);
  ASSERT_TRUE(board()->getStageOver()) << "bonus time ran and ended";
  frames(1);
  EXPECT_TRUE(hud()->getResultLabel()->isVisible());
  EXPECT_EQ(hud()->getResultLabel()->getString(), "胜利！点返回。");
}

TEST_F(TestPlay, BackReturnsToTheEditorWithTheStageIntact) {
  buildSampleStage();
  // This pointer is used only up to play(), which replaces the editor; what is compared later is
  // copied out as values first.
  KLStageEdit* before = editor();
  struct Cell {
    eng::Color3B colour;
    int tag;
    eng::Color3B hBar, vBar;
  };
  std::vector<Cell> cells;
  for (int r = 0; r < SampleStage::kHeight; ++r)
    for (int c = 0; c < SampleStage::kWidth; ++c)
      cells.push_back({before->getCellButton(r, c)->getColor(), before->getCellButton(r, c)->getTag(),
                       before->getHBarToggle(r, c)->getColor(), before->getVBarToggle(r, c)->getColor()});
  // A frame brings the label texts up to date before they are copied.
  frames(1);
  std::vector<std::string> labels;
  for (int row = 0; row < 8; ++row) labels.push_back(before->getValueLabel(row)->getString());
  const eng::Vec2 marker = before->getSelectionMarker()->getPosition();

  play();
  // Kept to show at the end that a second Play from the reopened editor writes the same text.
  const std::string exported = storedLine("STAGE33MATRIX");
  press("返回");
  land();
  KLStageEdit* after = editor();
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(KLGameScene::isEdite());
  ASSERT_EQ(after->getGridWidth(), SampleStage::kWidth);
  ASSERT_EQ(after->getGridHeight(), SampleStage::kHeight);
  // `i` follows the order in which the cells were stored, row by row, so it equals r * 8 + c.
  for (int r = 0, i = 0; r < SampleStage::kHeight; ++r) {
    for (int c = 0; c < SampleStage::kWidth; ++c, ++i) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      EXPECT_EQ(after->getCellButton(r, c)->getColor(), cells[i].colour);
      EXPECT_EQ(after->getCellButton(r, c)->getTag(), cells[i].tag);
      EXPECT_EQ(after->getHBarToggle(r, c)->getColor(), cells[i].hBar);
      EXPECT_EQ(after->getVBarToggle(r, c)->getColor(), cells[i].vBar);
    }
  }
  for (int row = 0; row < 8; ++row) EXPECT_EQ(after->getValueLabel(row)->getString(), labels[row]);
  EXPECT_EQ(after->getSelectionMarker()->getPosition(), marker) << "the palette entry still paints";
  // No palette button is pressed after the return: the tag of 0 comes from the monster selected
  // before Play.
  press("cell_0_3");
  EXPECT_EQ(after->getCellButton(0, 3)->getTag(), 0) << "with its picture: " << after->getPaintPicture();

  press("white");
  press("cell_0_3");  // back to plain, as it was
  play();
  EXPECT_EQ(storedLine("STAGE33MATRIX"), exported);
}

TEST_F(TestPlay, PreviousAndNextEndTheTestPlayForThePlayersStage) {
  // The starting stage, the button, and the test stage number expected afterwards. The last case
  // checks the lower bound: previous from stage 1 stays at 1.
  const struct {
    int stage;
    const char* button;
    int testStage;
  } cases[] = {{7, "下一关", 8}, {7, "上一关", 6}, {1, "上一关", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button + std::string(" from ") + std::to_string(c.stage));
    // The round before left edit mode and went to a normal game, so each round switches the mode
    // on again and opens a new editor.
    KLGameScene::setEdite(true);
    director()->replaceScene(KLStageEdit::createScene());
    land();
    // Ten downs reach stage 1 from any number an earlier round can have left, at most 8; the ups
    // then count from there.
    press("stageDown", 10);
    press("stageUp", c.stage - 1);
    play();
    press(c.button);
    EXPECT_FALSE(KLGameScene::isEdite());
    EXPECT_EQ(KLGameScene::testSceneData().stage, c.testStage);
    EXPECT_EQ(hud(), nullptr);
    ASSERT_NE(KLGameScenePanelManger::Instance, nullptr) << "a normal game scene with its controller";
    ASSERT_NE(board(), nullptr);
    // The game that follows plays the player's own stage, not the test stage number that the
    // button has just moved.
    EXPECT_EQ(board()->getStageNum(), KLBaseDataCenter::StageNum);
  }
}

TEST_F(TestPlay, ATimedTestStagePlaysOnItsClockWithTheBossLine) {
  press("stageUp", 9);  // stage 10: 90 seconds
  press(kPalette[1]);
  press("needToRemoveUp");
  press(kPalette[3]);
  press("needToRemoveUp", 2);
  play();
  ASSERT_TRUE(settle());
  frames(1);
  // The two targets add up to the boss's health: 5 + 2 x 5 = 15.
  EXPECT_EQ(hud()->getBossLabel()->getString(), "Boss剩余血量：15");
  EXPECT_EQ(hud()->getTargetLabel(1)->getString(), "") << "no target numbers on a timed stage";
  EXPECT_TRUE(hud()->getTargetIcon(1)->isVisible());
  EXPECT_EQ(hud()->getClockLabel()->getString(), "剩余时间：90");
  EXPECT_EQ(movesShown(), "剩余步数：20") << "no move counted on a timed stage";

  eng::clock::advance(30);
  frames(1);
  EXPECT_EQ(hud()->getClockLabel()->getString(), "剩余时间：60");
  EXPECT_FALSE(hud()->getResultLabel()->isVisible());
  // 30 + 61 seconds overrun the 90 by one, and the clock must show 0 instead of -1. The further
  // ten seconds below check that it stays there.
  eng::clock::advance(61);
  frames(1);
  EXPECT_EQ(hud()->getClockLabel()->getString(), "剩余时间：0");
  EXPECT_TRUE(hud()->getResultLabel()->isVisible());
  EXPECT_EQ(hud()->getResultLabel()->getString(), "失败！点返回。");
  eng::clock::advance(10);
  frames(1);
  EXPECT_EQ(hud()->getClockLabel()->getString(), "剩余时间：0");
}

TEST_F(TestPlay, PlayAfterASizeChangeWithoutBuildPlaysTheGridOnTheScreen) {
  press(kPalette[1]);
  press("cell_6_6");
  // The values now read 9 x 6 while the grid is still 7 x 7. Without a Build the board and the
  // exported row follow the grid.
  press("widthUp", 2);
  press("heightDown");
  play();
  EXPECT_EQ(board()->getBoardWidth(), 7);
  EXPECT_EQ(board()->getBoardHeight(), 7);
  EXPECT_EQ(board()->pieceAt(6, 6)->getImgIndex(), 1);
  EXPECT_TRUE(storedLine("STAGE1").starts_with("static const int STAGE1[15] = {20,2000,6,7,7,"));
  press("返回");
  land();
  frames(1);
  // On the return the width value is back at the 7 that was played; the 9 entered without a Build
  // is dropped.
  EXPECT_EQ(editor()->getValueLabel(4)->getString(), "网格宽：7");
  EXPECT_EQ(editor()->getCellButton(6, 6)->getTag(), 1);
}

TEST_F(TestPlay, AMeteorPaintedOnACellPlaysAsAMeteorBlock) {
  press(kPalette[kMeteorImage]);
  press("needToRemoveUp");
  // The selected meteor serves twice: the press before set its target to 5, and this one turns the
  // cell into a meteor cell, which the board loads as a block.
  press("cell_3_3");
  play();
  EXPECT_EQ(board()->pieceAt(3, 3)->getDisplayMode(), DisplayMode::Block);
  EXPECT_EQ(board()->getNeedToRemoveSprite(kMeteorImage), 5);
  EXPECT_EQ(logsMentioning("board"), 0) << "the board took the stage";
}

}  // namespace
}  // namespace edtest
