#pragma once
// The designers' stage editor: the stage values set with plus and minus, the cells of the
// board painted with cell kinds and preset monsters, iron bars toggled on cell edges, and
// "Play", which exports the stage as stage-table text and test-plays it on a real board.
// What is edited lives in editorStageData, so it outlives the scene.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/board/stage_tables.h"

class KLStageEdit : public eng::Layer {
 public:
  // Bounds of the values: the board holds 1 to 9 cells a side, and with fewer than three
  // colours every refill makes a run, so the cascade would never end.
  static constexpr int kMinColours = 3;
  static constexpr int kMaxColours = 8;
  static constexpr int kTargetUp = 5;
  static constexpr int kScoreStep = 500;
  // Tags: a palette entry is its image + 1, a cell-kind entry is kCellKindTag; a cell's tag
  // is its initial piece (-1 random).
  static constexpr int kCellKindTag = 1001;

  static eng::Scene* createScene();
  static KLStageEdit* create();
  bool init() override;
  // The start values, set the first time the editor opens (again only after a reset).
  static void initStaticDate();

  // The value rows' buttons.
  void stageUp();
  void stageDown();
  void moveCountUp();
  void moveCountDown();
  void scoreUp();
  void scoreDown();
  void monsterTypeUp();
  void monsterTypeDown();
  void widthUp();
  void widthDown();
  void heightUp();
  void heightDown();
  void lockRandUp();
  void lockRandDown();
  // The target of the selected palette entry; nothing while a cell kind is selected.
  void needToRemoveUp();
  void needToRemoveDown();

  // The palette, the cell-kind entries, a cell and a bar toggle.
  void monsterIndex(eng::ui::Button* entry);
  void webTypeButten(eng::ui::Button* entry);
  void spriteButten(eng::ui::Button* cell);
  void spriteWallButten(eng::ui::Button* bar);

  // "Bulid": a grid of the current size; the cells keep their paint while the size stays.
  void bulidStage();
  // "Play": exports the grid on the screen and test-plays it.
  void testStage();
  // Exports the grid on the screen without playing it; no control is bound to it.
  void Export();
  // Writes the five stage-table lines of the stored stage to the settings store.
  static void ExportEdit();
  static std::string getIntToString(int value);

  void createAndDropCrush(int row, int col);
  void createAndDropWall(int row, int col, bool horizontal);
  eng::Vec2 positionOfItem(int row, int col) const;
  eng::Vec2 positionOfWall(int row, int col, bool horizontal) const;
  // The palette picture of image 0..8; "webSprite.png" for any other value.
  static const char* getTextureName(int image);
  // The colour a cell of that kind shows (white for values that are no kind).
  static eng::Color3B getKindColour(int kind);
  void update(float dt) override;

  // Read by tests.
  bool isGridBuilt() const { return gridBuilt; }
  int getGridWidth() const { return gridWidth; }
  int getGridHeight() const { return gridHeight; }
  eng::ui::Button* getCellButton(int row, int col) const { return cellButtons[row * gridWidth + col]; }
  eng::ui::Button* getHBarToggle(int row, int col) const { return hBarToggles[row * gridWidth + col]; }
  eng::ui::Button* getVBarToggle(int row, int col) const { return vBarToggles[row * gridWidth + col]; }
  const eng::Color3B& getPaintColour() const { return paintColour; }
  const std::string& getPaintPicture() const { return paintPicture; }
  eng::Node* getSelectionMarker() const { return selectionMarker; }
  eng::ui::Text* getValueLabel(int row) const { return valueLabels[row]; }
  eng::ui::Text* getTargetLabel(int image) const { return targetLabels[image]; }

 private:
  void addValueRows();
  void addPalette();
  void addCellKinds();
  void stepValue(int row, bool up);
  void stepTarget(bool up);
  void removeGrid();
  // The grid on the screen into the stored matrices and size.
  void takeGrid();
  void showCell(eng::ui::Button* cell, const std::string& picture, int piece);
  void slideIn(eng::Node* node, const eng::Vec2& to);
  void leaveForTestPlay();

  std::vector<eng::ui::Text*> valueLabels;
  std::vector<std::string> valueTexts;  // the labels' fixed texts, converted once
  std::vector<eng::ui::Button*> cellButtons, hBarToggles, vBarToggles;
  bool gridBuilt = false;
  int gridWidth = 0;
  int gridHeight = 0;
  float originX = 0;
  float originY = 0;
  eng::Color3B paintColour = eng::Color3B::WHITE;
  std::string paintPicture;
  eng::Sprite* selectionMarker = nullptr;
  std::vector<eng::ui::Button*> paletteButtons;
  std::vector<eng::ui::Text*> targetLabels;
  bool leaving = false;  // Play was pressed: the test play is on its way
};
