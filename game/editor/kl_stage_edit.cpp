/*
 * Builds the editor's screen and keeps what is edited in editorStageData, so the scene itself
 * holds little more than widgets and the current paint. The value rows come from one table: their
 * buttons end in stepValue(), which changes the stored number, and update() copies the numbers to
 * the labels each frame, so no handler touches a text. Play runs a fixed sequence: the grid on the
 * screen is taken into the stored matrices, these are written out as stage lines, and the game
 * scene is then given pointers to them.
 */
#include "game/editor/kl_stage_edit.h"

#include <algorithm>
#include <climits>

#include "engine/core/director.h"
#include "game/board/board_visuals.h"
#include "game/data/kl_base_tools.h"
#include "game/data/save_store.h"
#include "game/editor/editor_stage_data.h"
#include "game/editor/editor_widgets.h"
#include "game/editor/stage_export.h"
#include "game/play/kl_game_scene.h"

namespace {

using editor_ui::makeTitledButton;

// A value row: its label, its step up and down and its bounds, where it sits, and its
// buttons (named after their handlers).
struct ValueRow {
  const char* gbkText;
  int EditorStageData::*value;  // null: the selected palette entry's target
  // Both steps are positive sizes; stepValue() negates the one for down.
  int up, down, low, high;
  eng::Vec2 label;
  float plusX, minusX;
  const char* upName;
  const char* downName;
  void (KLStageEdit::*onUp)();
  void (KLStageEdit::*onDown)();
};

// Indexes kRows, so the two have to keep the same order.
enum RowIndex { kStageRow, kMovesRow, kColoursRow, kLockRow, kWidthRow, kHeightRow, kScoreRow, kTargetRow };

// Each row fills ValueRow by position. The target row steps up by 5 and down by 1, so a target of
// 3 takes one press up and two down.
const ValueRow kRows[] = {
    {"\xb9\xd8\xbf\xa8\xa3\xba", &EditorStageData::stage, 1, 1, 1, kStageCount,  // 关卡：
     {5, 820}, 150, 200, "stageUp", "stageDown", &KLStageEdit::stageUp, &KLStageEdit::stageDown},
    {"\xcf\xde\xd6\xc6\xb2\xbd\xca\xfd\xa3\xba", &EditorStageData::moves, 1, 1, 0, INT_MAX,  // 限制步数：
     {5, 780}, 150, 200, "moveCountUp", "moveCountDown", &KLStageEdit::moveCountUp, &KLStageEdit::moveCountDown},
    {"\xb9\xd6\xce\xef\xd6\xd6\xc0\xe0\xa3\xba", &EditorStageData::colours, 1, 1,  // 怪物种类：
     KLStageEdit::kMinColours, KLStageEdit::kMaxColours, {5, 740}, 150, 200, "monsterTypeUp", "monsterTypeDown",
     &KLStageEdit::monsterTypeUp, &KLStageEdit::monsterTypeDown},
    {"\xcb\xf8\xb9\xd6\xb2\xbd\xca\xfd\xa3\xba", &EditorStageData::lockInterval, 1, 1, 0, INT_MAX,  // 锁怪步数：
     {5, 700}, 150, 200, "lockRandUp", "lockRandDown", &KLStageEdit::lockRandUp, &KLStageEdit::lockRandDown},
    {"\xcd\xf8\xb8\xf1\xbf\xed\xa3\xba", &EditorStageData::width, 1, 1, 1, kMaxBoardSide,  // 网格宽：
     {240, 820}, 380, 430, "widthUp", "widthDown", &KLStageEdit::widthUp, &KLStageEdit::widthDown},
    {"\xcd\xf8\xb8\xf1\xb8\xdf\xa3\xba", &EditorStageData::height, 1, 1, 1, kMaxBoardSide,  // 网格高：
     {240, 780}, 380, 430, "heightUp", "heightDown", &KLStageEdit::heightUp, &KLStageEdit::heightDown},
    {"3\xd0\xc7\xb7\xd6\xca\xfd\xa3\xba", &EditorStageData::score, KLStageEdit::kScoreStep,  // 3星分数：
     KLStageEdit::kScoreStep, 0, INT_MAX, {240, 740}, 420, 460, "scoreUp", "scoreDown", &KLStageEdit::scoreUp,
     &KLStageEdit::scoreDown},
    {"\xd4\xf6\xbc\xd3\xb9\xd6\xce\xef", nullptr, KLStageEdit::kTargetUp, 1, 0, INT_MAX,  // 增加怪物
     {240, 700}, 380, 430, "needToRemoveUp", "needToRemoveDown", &KLStageEdit::needToRemoveUp,
     &KLStageEdit::needToRemoveDown},
};

// "Bulid" and "Play" stand at the right edge, whole.
constexpr float kBuildX = 444;
constexpr float kSignTitleSize = 50;
constexpr float kSignScale = 0.6f;
constexpr float kPaletteY = 660;
// Negative coordinates park the marker off the screen while no palette entry is selected.
const eng::Vec2 kMarkerAway(-50, -50);

// The palette: the eight monsters, then the meteor block, at x = 30, 80, ... 430.
const char* const kPalette[kTargetCount] = {
    "C_Monster_zise.png",    "C_Monster_hongse.png",    "C_Monster_huangse.png",
    "C_Monster_lanse.png",   "C_Monster_lvse.png",      "C_Monster_taohongse.png",
    "C_Monster_heibai.png",  "C_Monster_zongse.png",    "P_game_yunshi01.png",
};

// Whole-number saturating step within [low, high].
int stepped(int value, int delta, int low, int high) {
  // Widened before adding: a score near INT_MAX plus 500 would overflow an int, while here it
  // stops at INT_MAX. Downwards, 300 - 500 = -200 becomes 0.
  const long long next = static_cast<long long>(value) + delta;
  return static_cast<int>(std::clamp<long long>(next, low, high));
}

}  // namespace

eng::Scene* KLStageEdit::createScene() { return eng::Scene::createWith(create()); }

KLStageEdit* KLStageEdit::create() { return eng::createWithInit<KLStageEdit>(); }

void KLStageEdit::initStaticDate() {
  EditorStageData& d = editorStageData;
  // On a later opening the values edited before stay untouched.
  if (d.started) return;
  // Also empties the matrices and deselects the palette, so the next bulidStage() makes a plain
  // grid.
  d = {};
  // Set after the reset, which would clear it again.
  d.started = true;
  d.stage = 1;
  d.moves = 20;
  d.score = 2000;
  d.colours = 6;
  d.width = 7;
  d.height = 7;
  d.lockInterval = 5;
}

bool KLStageEdit::init() {
  if (!Layer::init()) return false;
  initStaticDate();
  // The test play's board draws its effects from the UI atlases, which the logo scene loads;
  // the editor may be the first scene of the process.
  loadUiAtlases();

  auto* background = eng::Sprite::create("P_game_BG02.png");
  background->setPosition(240, 426.5f);
  addChild(background, -1);
  addChild(makeTitledButton("Bulid", editor_ui::kFontSize, "Bulid", {kBuildX, 20},
                            [this](eng::ui::Button*) { bulidStage(); }));
  addChild(makeTitledButton("Play", editor_ui::kFontSize, "Play", {kBuildX, 80},
                            [this](eng::ui::Button*) { testStage(); }));
  // Under the palette, so that the frame rings the chosen monster and leaves its target shown.
  selectionMarker = eng::Sprite::create("selectMonster.png");
  selectionMarker->setPosition(kMarkerAway);
  addChild(selectionMarker);
  // The rows and the palette have to exist before the selection is restored below and before
  // update() runs, since both index the lists filled here.
  addValueRows();
  addPalette();
  addCellKinds();
  // White is the colour of a plain cell, so with no palette entry selected the first taps paint
  // plain cells.
  paintColour = eng::Color3B::WHITE;
  paintPicture.clear();
  // The palette entry chosen before a test play paints again on the way back.
  const int selected = editorStageData.selectedMonster;
  // Goes through the button handler so that the marker, the index and paintPicture are restored
  // together. A cell kind chosen earlier is not: its colour lived in the old scene.
  if (selected >= 0 && selected < kTargetCount) monsterIndex(paletteButtons[selected]);

  // Reuses the stored matrices when their size still matches, which brings the painted grid back
  // after a test play.
  bulidStage();
  scheduleUpdate();
  return true;
}

// Adds one label and one text per row in table order, so index i means the same row in kRows,
// valueLabels and valueTexts; update() depends on it.
void KLStageEdit::addValueRows() {
  for (const ValueRow& row : kRows) {
    auto* label = editor_ui::makeLabel(row.label.x, row.label.y);
    addChild(label);
    valueLabels.push_back(label);
    valueTexts.push_back(editor_ui::utf8(row.gbkText));
    const float y = row.label.y + 10;
    for (bool up : {true, false}) {
      auto handler = up ? row.onUp : row.onDown;
      // The handler is captured by value, because the button calls it long after this loop
      // variable is gone.
      auto* sign = makeTitledButton(up ? "+" : "-", kSignTitleSize, up ? row.upName : row.downName,
                                    {up ? row.plusX : row.minusX, y},
                                    [this, handler](eng::ui::Button*) { (this->*handler)(); });
      sign->setScale(kSignScale);
      addChild(sign);
    }
  }
}

void KLStageEdit::addPalette() {
  for (int image = 0; image < kTargetCount; ++image) {
    const float x = image < kMeteorImage ? 30.0f + 50 * image : 430.0f;
    // The picture is also the button's name, from which monsterIndex() takes paintPicture.
    auto* entry = editor_ui::makeButton(kPalette[image], kPalette[image], {x, kPaletteY},
                                        [this](eng::ui::Button* sender) { monsterIndex(sender); });
    // Image 0 gets tag 1; monsterIndex() subtracts the one again.
    entry->setTag(image + 1);
    auto* label = editor_ui::makeLabel(32, -10);
    entry->addChild(label);
    addChild(entry);
    paletteButtons.push_back(entry);
    targetLabels.push_back(label);
  }
}

// Each of these handlers is just a row and a direction. They are separate methods so that kRows
// can bind them to its buttons.
void KLStageEdit::stageUp() { stepValue(kStageRow, true); }
void KLStageEdit::stageDown() { stepValue(kStageRow, false); }
void KLStageEdit::moveCountUp() { stepValue(kMovesRow, true); }
void KLStageEdit::moveCountDown() { stepValue(kMovesRow, false); }
void KLStageEdit::scoreUp() { stepValue(kScoreRow, true); }
void KLStageEdit::scoreDown() { stepValue(kScoreRow, false); }
void KLStageEdit::monsterTypeUp() { stepValue(kColoursRow, true); }
void KLStageEdit::monsterTypeDown() { stepValue(kColoursRow, false); }
void KLStageEdit::widthUp() { stepValue(kWidthRow, true); }
void KLStageEdit::widthDown() { stepValue(kWidthRow, false); }
void KLStageEdit::heightUp() { stepValue(kHeightRow, true); }
void KLStageEdit::heightDown() { stepValue(kHeightRow, false); }
void KLStageEdit::lockRandUp() { stepValue(kLockRow, true); }
void KLStageEdit::lockRandDown() { stepValue(kLockRow, false); }
void KLStageEdit::needToRemoveUp() { stepValue(kTargetRow, true); }
void KLStageEdit::needToRemoveDown() { stepValue(kTargetRow, false); }

// Changes the stored number only. A new width or height leaves the grid as it is until
// bulidStage() runs, and Play before that puts the grid's own size back through takeGrid().
void KLStageEdit::stepValue(int index, bool up) {
  const ValueRow& row = kRows[index];
  EditorStageData& d = editorStageData;
  int* value = row.value ? &(d.*row.value) : nullptr;
  // The target row has no field of its own: it steps the target of the selected palette entry, and
  // does nothing when none is selected.
  if (!value && d.selectedMonster >= 0) value = &d.targets[d.selectedMonster];
  if (value) *value = stepped(*value, up ? row.up : -row.down, row.low, row.high);
}

void KLStageEdit::monsterIndex(eng::ui::Button* entry) {
  selectionMarker->setPosition(entry->getPosition());
  // An index of 0 or more makes spriteButten() preset this piece on plain and locked cells instead
  // of painting a colour.
  editorStageData.selectedMonster = entry->getTag() - 1;
  paintPicture = entry->getName();
}

void KLStageEdit::webTypeButten(eng::ui::Button* entry) {
  selectionMarker->setPosition(kMarkerAway);
  // With -1 a tapped cell takes paintColour and the target row has nothing to step.
  editorStageData.selectedMonster = -1;
  // The colour itself stands for the cell kind: takeGrid() turns it back into one through
  // kindOf().
  paintColour = entry->getColor();
}

void KLStageEdit::update(float) {
  const EditorStageData& d = editorStageData;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    // The target row shows its fixed text alone; the targets appear under the palette icons
    // instead.
    const int* value = kRows[i].value ? &(d.*kRows[i].value) : nullptr;
    valueLabels[i]->setString(value ? valueTexts[i] + getIntToString(*value) : valueTexts[i]);
  }
  for (int image = 0; image < kTargetCount; ++image) targetLabels[image]->setString(getIntToString(d.targets[image]));
}

const char* KLStageEdit::getTextureName(int image) {
  return image >= 0 && image < kTargetCount ? kPalette[image] : "webSprite.png";
}

std::string KLStageEdit::getIntToString(int value) { return KLBaseTools::getIntToString(value); }

void KLStageEdit::testStage() {
  // A second press while the scene change is pending would export and create a game scene again.
  if (!gridBuilt || leaving) return;
  // Has to come before leaving: it takes the painted cells into the matrices and sets width and
  // height to the grid's size, so the values passed on agree with each other.
  Export();
  leaveForTestPlay();
}

void KLStageEdit::Export() {
  if (!gridBuilt) return;
  // ExportEdit() reads only the stored matrices, so paint not taken first would be missing from
  // the text.
  takeGrid();
  ExportEdit();
}

void KLStageEdit::ExportEdit() {
  const EditorStageData& d = editorStageData;
  // Nothing to write before a grid was stored: a stage of no cells is no stage.
  if (d.cellKinds.empty()) return;
  // Uses the size the matrices were made for, as width may have been stepped since: a 7 x 7 grid
  // with width now 8 still has 49 cells. Fields not listed start at 0.
  int row[kStageRowSize] = {d.moves, d.score, d.colours, d.matrixWidth, d.matrixHeight, d.lockInterval};
  // Needs room for kTargetCount values from FirstTargetField on; the copy does not check the row's
  // end.
  std::copy(d.targets.begin(), d.targets.end(), row + FirstTargetField);
  for (const StageLine& line :
       stageLines(d.stage, row, d.cellKinds.data(), d.hBars.data(), d.vBars.data(), d.initialPieces.data()))
    kldata::writeText(line.key, line.text);
  // Once, after the last line, so that the lines of a stage are flushed together.
  kldata::flush();
}

void KLStageEdit::leaveForTestPlay() {
  // Not cleared again: the way back from the test play creates a new editor scene.
  leaving = true;
  EditorStageData& d = editorStageData;
  // The matrices stay in editorStageData, which outlives the game scene that reads them.
  KLGameScene::setTestSceneData(d.stage, d.moves, d.score, d.colours, d.width, d.height, d.lockInterval,
                                d.targets.data(), d.cellKinds.data(), d.hBars.data(), d.vBars.data(),
                                d.initialPieces.data());
  // Play always test-plays, however the editor was opened.
  KLGameScene::setEdite(true);
  // Created last, after the stage data and the edit flag have been handed over.
  eng::Director::getInstance()->replaceScene(KLGameScene::createScene());
}
