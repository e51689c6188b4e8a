// The editor's grid: cell buttons coloured by their cell kind and tagged with their initial
// piece, bar toggles on the cell edges, the painting rules, and Build.
#include <iterator>

#include "engine/core/actions_basic.h"
#include "engine/core/director.h"
#include "engine/ui/pictures.h"
#include "game/editor/editor_stage_data.h"
#include "game/editor/editor_widgets.h"
#include "game/editor/kl_stage_edit.h"

namespace {

constexpr float kCellSide = 52;
constexpr float kPitch = 53;
constexpr float kBarOffset = 28;  // half a cell and two points
constexpr float kBelowBoard = 100;
constexpr int kBarZ = 1000;
constexpr float kBarScaleAcross = 1.5f;
const char* const kCellPicture = "webSprite.png";
const char* const kBarPicture = "P_game_suolian.png";
const eng::Color3B kMagenta{255, 0, 255};
// Light enough that a monster preset on a locked cell still shows its colour.
const eng::Color3B kLightBlue{110, 160, 255};
const eng::Color3B& kBarOn = eng::Color3B::RED;
const eng::Color3B& kBarOff = eng::Color3B::GREEN;

// A cell's colour is its cell kind; the entries of the cell-kind row, left to right.
struct CellColour {
  eng::Color3B colour;
  CellKind kind;
  const char* name;
  float x;
};
const CellColour kCellColours[] = {
    {eng::Color3B::WHITE, CellKind::Plain, "white", 20},      {eng::Color3B::RED, CellKind::Hole, "red", 70},
    {eng::Color3B::BLACK, CellKind::Meteor, "black", 120},    {kLightBlue, CellKind::Locked, "blue", 170},
    {eng::Color3B::YELLOW, CellKind::Machine, "yellow", 220}, {kMagenta, CellKind::BlackHole, "magenta", 270},
    {eng::Color3B::ORANGE, CellKind::EmptyStart, "orange", 320}, {eng::Color3B::GRAY, CellKind::Fixed, "gray", 380},
};
constexpr float kCellKindY = 30;

// Colours without a kind read as plain.
int kindOf(const eng::Color3B& colour) {
  for (const CellColour& c : kCellColours)
    if (c.colour == colour) return static_cast<int>(c.kind);
  return static_cast<int>(CellKind::Plain);
}

std::string cellName(const char* what, int row, int col) {
  return std::string(what) + "_" + std::to_string(row) + "_" + std::to_string(col);
}

}  // namespace

eng::Color3B KLStageEdit::getKindColour(int kind) {
  for (const CellColour& c : kCellColours)
    if (static_cast<int>(c.kind) == kind) return c.colour;
  return eng::Color3B::WHITE;
}

void KLStageEdit::addCellKinds() {
  for (const CellColour& c : kCellColours) {
    auto* entry = editor_ui::makeButton(kCellPicture, c.name, {c.x, kCellKindY},
                                        [this](eng::ui::Button* sender) { webTypeButten(sender); });
    entry->setTag(kCellKindTag);
    entry->setColor(c.colour);
    addChild(entry);
  }
}

void KLStageEdit::bulidStage() {
  removeGrid();
  EditorStageData& d = editorStageData;
  if (d.cellKinds.empty() || d.matrixWidth != d.width || d.matrixHeight != d.height) {
    const size_t cells = static_cast<size_t>(d.width) * d.height;
    d.matrixWidth = d.width;
    d.matrixHeight = d.height;
    d.cellKinds.assign(cells, static_cast<int>(CellKind::Plain));
    d.hBars.assign(cells, 0);
    d.vBars.assign(cells, 0);
    d.initialPieces.assign(cells, -1);
  }
  // The game board's origin, 54 points lower.
  const eng::Size win = eng::Director::getInstance()->getWinSize();
  gridWidth = d.width;
  gridHeight = d.height;
  originX = (win.width - kCellSide * gridWidth - (gridWidth - 1)) * 0.5f;
  originY = (win.height - kCellSide * gridHeight - (gridHeight - 1)) * 0.5f - kBelowBoard;
  cellButtons.assign(gridWidth * gridHeight, nullptr);
  hBarToggles.assign(gridWidth * gridHeight, nullptr);
  vBarToggles.assign(gridWidth * gridHeight, nullptr);
  for (int row = 0; row < gridHeight; ++row) {
    for (int col = 0; col < gridWidth; ++col) {
      createAndDropCrush(row, col);
      createAndDropWall(row, col, true);
      createAndDropWall(row, col, false);
    }
  }
  gridBuilt = true;
}

void KLStageEdit::removeGrid() {
  if (!gridBuilt) return;
  // A rebuild of the same size carries the paint over.
  const EditorStageData& d = editorStageData;
  if (d.width == gridWidth && d.height == gridHeight) takeGrid();
  for (auto* list : {&cellButtons, &hBarToggles, &vBarToggles}) {
    for (eng::ui::Button* button : *list) button->removeFromParent();
    list->clear();
  }
  gridBuilt = false;
}

void KLStageEdit::takeGrid() {
  EditorStageData& d = editorStageData;
  // A size changed since the last Build is not taken: the grid on the screen is the stage.
  d.width = d.matrixWidth = gridWidth;
  d.height = d.matrixHeight = gridHeight;
  const size_t cells = cellButtons.size();
  d.cellKinds.resize(cells);
  d.hBars.resize(cells);
  d.vBars.resize(cells);
  d.initialPieces.resize(cells);
  for (size_t i = 0; i < cells; ++i) {
    d.cellKinds[i] = kindOf(cellButtons[i]->getColor());
    d.hBars[i] = hBarToggles[i]->getColor() == kBarOff ? 0 : 1;
    d.vBars[i] = vBarToggles[i]->getColor() == kBarOff ? 0 : 1;
    d.initialPieces[i] = cellButtons[i]->getTag();
  }
}

eng::Vec2 KLStageEdit::positionOfItem(int row, int col) const {
  return {originX + kPitch * col + kCellSide / 2, originY + kPitch * row + kCellSide / 2};
}

eng::Vec2 KLStageEdit::positionOfWall(int row, int col, bool horizontal) const {
  const eng::Vec2 centre = positionOfItem(row, col);
  return horizontal ? eng::Vec2(centre.x, centre.y + kBarOffset) : eng::Vec2(centre.x + kBarOffset, centre.y);
}

void KLStageEdit::slideIn(eng::Node* node, const eng::Vec2& to) {
  const float height = eng::Director::getInstance()->getWinSize().height;
  const eng::Vec2 from(to.x, to.y + height / 2);
  node->setPosition(from);
  node->runAction(eng::MoveTo::create(from.y / (1.5f * height), to));
}

void KLStageEdit::createAndDropCrush(int row, int col) {
  const int index = row * gridWidth + col;
  const EditorStageData& d = editorStageData;
  auto* cell = editor_ui::makeButton(kCellPicture, cellName("cell", row, col), {},
                                     [this](eng::ui::Button* sender) { spriteButten(sender); });
  cell->setColor(getKindColour(d.cellKinds[index]));
  const int piece = d.initialPieces[index];
  // Only colours are preset; anything else stored plays as a random piece.
  if (piece >= 0 && piece < kMeteorImage)
    showCell(cell, getTextureName(piece), piece);
  else
    showCell(cell, kCellPicture, -1);
  addChild(cell);
  cellButtons[index] = cell;
  slideIn(cell, positionOfItem(row, col));
}

void KLStageEdit::createAndDropWall(int row, int col, bool horizontal) {
  const int index = row * gridWidth + col;
  const EditorStageData& d = editorStageData;
  auto* bar = editor_ui::makeButton(kBarPicture, cellName(horizontal ? "hBar" : "vBar", row, col), {},
                                    [this](eng::ui::Button* sender) { spriteWallButten(sender); });
  // The chain picture lies along x: a vertical bar's toggle stands it up.
  bar->setScaleY(kBarScaleAcross);
  if (!horizontal) bar->setRotation(90);
  bar->setColor((horizontal ? d.hBars : d.vBars)[index] == 1 ? kBarOn : kBarOff);
  addChild(bar, kBarZ);
  (horizontal ? hBarToggles : vBarToggles)[index] = bar;
  slideIn(bar, positionOfWall(row, col, horizontal));
}

void KLStageEdit::spriteWallButten(eng::ui::Button* bar) {
  bar->setColor(bar->getColor() == kBarOff ? kBarOn : kBarOff);
}

void KLStageEdit::showCell(eng::ui::Button* cell, const std::string& picture, int piece) {
  cell->loadTextureNormal(eng::ui::pictureRef(picture, eng::ui::TextureResType::LOCAL));
  cell->setContentSize(eng::Size(kCellSide, kCellSide));
  cell->setTag(piece);
}

void KLStageEdit::spriteButten(eng::ui::Button* cell) {
  const int image = editorStageData.selectedMonster;
  const eng::Color3B colour = cell->getColor();
  const bool takesPiece = colour == getKindColour(static_cast<int>(CellKind::Plain)) ||
                          colour == getKindColour(static_cast<int>(CellKind::Locked));
  if (takesPiece && image == kMeteorImage) {
    // The board has no meteor piece: a meteor on a cell makes it a meteor cell.
    showCell(cell, kCellPicture, -1);
    cell->setColor(getKindColour(static_cast<int>(CellKind::Meteor)));
  } else if (takesPiece && image >= 0) {
    showCell(cell, paintPicture, image);
  } else {
    showCell(cell, kCellPicture, -1);
    cell->setColor(colour == paintColour ? eng::Color3B::WHITE : paintColour);
  }
}
