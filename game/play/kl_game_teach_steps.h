#pragma once
// The tutorials' steps: what each one says, where its box stands, which cells and HUD spots
// it uncovers, the one cell the player may touch, the hand, and the event that moves it on.
#include <span>

#include "engine/core/math.h"
#include "game/data/game_teach_state.h"

struct TeachCell {
  int row = -1;
  int col = -1;
  bool valid() const { return row >= 0 && col >= 0; }
  bool operator==(const TeachCell&) const = default;
};

// What a step waits for; only that event moves it on.
enum class TeachEvent {
  NextButton,   // the text box's next button
  CloseButton,  // the text box's close button: the tutorial ends
  GuidedSwap,   // the swap the hand shows, once it has removed a run
  ItemApplied,  // the selected item has acted on the board
  ItemButton,   // the item button the hand points at
  TaskButton,   // the map's daily task button
};

struct TeachHole {
  const char* picture = nullptr;  // a frame, placed in screen coordinates
  eng::Vec2 at;
};

struct TeachHand {
  enum class Kind { None, PointCell, PointScreen, Drag };
  Kind kind = Kind::None;
  TeachCell from;  // the cell pointed at, or where the drag starts
  TeachCell to;    // where the drag ends
  eng::Vec2 at;    // the screen point pointed at
};

struct TeachStep {
  int textId = 0;
  eng::Vec2 box;
  TeachEvent waits = TeachEvent::NextButton;
  std::span<const TeachCell> cells;  // uncovered board cells
  bool wholeBoard = false;           // every cell of the board uncovered
  eng::Vec2 cellShift;               // moves the cells' holes (and a hand pointing at a cell)
  TeachHole hole;                    // an uncovered HUD spot
  TeachCell allowed;                 // the one cell the board lets the player touch
  TeachHand hand;
  const char* item = nullptr;        // the item button an ItemButton step waits for
};

// Step `step` (from 1) of a tutorial; the per-stage tutorial is chosen by `stage`. Null past
// the last step and for a kind or stage without one.
const TeachStep* teachStep(GameTeachState kind, int stage, int step);
