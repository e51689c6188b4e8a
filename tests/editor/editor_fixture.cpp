/*
 * Drives the stage editor and the game board through simulated taps and drags, so that tests work
 * with them as a player would. Tests open the editor, paint a stage with the helpers here, and
 * then wait for the board to settle before dragging pieces. The running scene is searched again on
 * each access, so no pointer is kept across a scene change.
 */
#include "tests/editor/editor_fixture.h"

#include "engine/core/director.h"
#include "game/play/kl_game_scene.h"

namespace edtest {

// The order matters: paintPieces uses digits 0 to 7 as indices into this list.
const char* const kPalette[kTargetCount] = {
    "C_Monster_zise.png",   "C_Monster_hongse.png",    "C_Monster_huangse.png",
    "C_Monster_lanse.png",  "C_Monster_lvse.png",      "C_Monster_taohongse.png",
    "C_Monster_heibai.png", "C_Monster_zongse.png",    "P_game_yunshi01.png",
};

namespace {

// Looks only at the scene's children and grandchildren, and returns null if there is no scene or
// no match.
template <class T>
T* runningChild() {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  for (eng::Node* child : scene->getChildren()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
    for (eng::Node* grandchild : child->getChildren())
      if (auto* found = dynamic_cast<T*>(grandchild)) return found;
  }
  return nullptr;
}

std::string cell(int row, int col) { return "cell_" + std::to_string(row) + "_" + std::to_string(col); }

}  // namespace

// Edit mode is switched on before the scene is created.
void EditorTest::openEditor() {
  KLGameScene::setEdite(true);
  director()->runWithScene(KLStageEdit::createScene());
  land();
}

void EditorTest::land() { advance(1.0f); }

KLStageEdit* EditorTest::editor() const { return runningChild<KLStageEdit>(); }
KLGameLayer* EditorTest::board() const { return runningChild<KLGameLayer>(); }
KLGameUIScene* EditorTest::hud() const { return runningChild<KLGameUIScene>(); }

// A failed ASSERT leaves only this function; the caller goes on. A count of zero or less taps
// nothing.
void EditorTest::press(const std::string& name, int times) {
  for (int i = 0; i < times; ++i) ASSERT_TRUE(tap(name));
}

// The first string is the top row, while cell rows count from the bottom, so the list must have as
// many strings as the board has rows. With six strings, the 3 in the fourth one lands on row 2,
// column 3.
void EditorTest::paintPieces(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      const char digit = rows[r][c];
      if (digit < '0' || digit > '7') continue;
      press(kPalette[digit - '0']);
      press(cell(height - 1 - r, c));
    }
  }
}

void EditorTest::paintKind(const std::string& colour, const std::vector<std::pair<int, int>>& cells) {
  press(colour);
  for (auto [row, col] : cells) press(cell(row, col));
}

// Size comes first and the board is built before anything is painted. The needToRemove buttons act
// on the palette image tapped last, so each image is chosen just before its count.
void EditorTest::buildSampleStage() {
  press("stageUp", SampleStage::kStage - 1);
  press("widthUp", SampleStage::kWidth - 7);
  press("heightDown", 7 - SampleStage::kHeight);
  press("Bulid");
  land();
  press("moveCountUp", 5);      // 25
  press("monsterTypeDown");     // 5 colours
  press("scoreUp", 3);          // 3500
  press("lockRandDown", 2);     // 3
  press(kPalette[1]);
  press("needToRemoveUp", 2);   // 10 red
  press(kPalette[kMeteorImage]);
  press("needToRemoveUp");      // 5 meteor blocks
  press(cell(3, 5));            // a meteor preset: a meteor cell
  paintKind("red", {{0, 0}, {0, 7}});
  paintKind("blue", {{2, 3}, {1, 6}});
  paintKind("black", {{2, 6}});
  paintKind("yellow", {{3, 0}});
  paintKind("magenta", {{4, 4}});
  paintKind("orange", {{5, 1}});
  paintKind("gray", {{5, 7}});
  // The 3 and the 0 land on (2,3) and (1,6), which were painted blue above, so these cells carry
  // both.
  paintPieces({
      "........",
      "........",
      "........",
      "...3....",
      ".1..4.0.",
      "........",
  });
  press("hBar_1_2");
  press("vBar_2_2");
  press("hBar_4_6");
}

// Gives up after 1200 frames. The board is fetched on each round because it may not exist yet.
bool EditorTest::settle() {
  for (int i = 0; i < 1200; ++i) {
    KLGameLayer* b = board();
    if (b && b->isSettled() && b->isTouchAllowed()) return true;
    frames(1);
  }
  return false;
}

// Needs a running board, which a true result from settle() shows. One cell is 53 units, and a
// positive dRow moves up the rows.
void EditorTest::drag(int row, int col, int dRow, int dCol) {
  const eng::Vec2 from = board()->positionOfItem(row, col);
  touchBegan(from);
  touchMoved(from + eng::Vec2(53.0f * dCol, 53.0f * dRow));
  touchEnded(from + eng::Vec2(53.0f * dCol, 53.0f * dRow));
}

}  // namespace edtest
