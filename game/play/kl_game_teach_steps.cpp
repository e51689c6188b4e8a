/*
 * Holds the tutorials as compile-time tables and finds a step in them. Cell lists and HUD spots
 * feed small builder functions, the builders fill one array of steps per tutorial, and stepsOf
 * picks the array that teachStep indexes. Steps refer to their cell lists through spans, so the
 * lists must stay at namespace scope. The step pointers handed out stay valid for the whole run of
 * the program.
 */
#include "game/play/kl_game_teach_steps.h"


namespace {

using Cells = std::span<const TeachCell>;
using Hand = TeachHand::Kind;

// The cell lists, as (row, column).
constexpr TeachCell moveStage_1_List1[] = {{0, 1}, {1, 1}, {2, 1}, {2, 2}};
// A swap's list includes both ends of its drag: here the piece from (3, 6) lands on (2, 6), in
// line with (2, 4) and (2, 5).
constexpr TeachCell moveStage_1_List2[] = {{2, 4}, {2, 5}, {2, 6}, {3, 6}};
// The drag from (3, 5) to (3, 4) fills column 4 from row 1 to row 4, four in line.
constexpr TeachCell moveStage_2_List1[] = {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {3, 5}};
constexpr TeachCell moveStage_2_List2[] = {{1, 4}, {1, 5}, {1, 6}, {1, 7}};
// The drag from (6, 2) to (5, 2) closes two lines at once: row 5, columns 1 to 3, and column 2,
// rows 3 to 5.
constexpr TeachCell moveStage_3_List1[] = {{5, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 3}};
constexpr TeachCell moveStage_3_List2[] = {{3, 2}, {2, 3}, {3, 3}, {3, 4}};
// The drag from (5, 4) to (4, 4) fills row 4 from column 2 to column 6, five in line.
constexpr TeachCell moveStage_4_List1[] = {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 4}};
constexpr TeachCell moveStage_4_List2[] = {{3, 3}, {3, 4}, {3, 5}, {4, 4}};
constexpr TeachCell moveStage_8_List1[] = {{1, 1}};
constexpr TeachCell moveStage_8_List2[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
constexpr TeachCell moveStage_8_List3[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
constexpr TeachCell moveStage_8_List4[] = {{1, 2}, {2, 2}, {3, 2}, {3, 3}};
constexpr TeachCell moveStage_14_List1[] = {{5, 4}};
constexpr TeachCell moveStage_14_List2[] = {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 4}};
constexpr TeachCell moveStage_16_List1[] = {{4, 5}};
// Column 5 from row 0 to 8 and row 4 from column 4 to 8. The crossing cell (4, 5) is in both, so
// 14 entries uncover 13 cells.
constexpr TeachCell moveStage_16_List2[] = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5},
                                            {7, 5}, {8, 5}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}};
constexpr TeachCell moveStage_17_List1[] = {{6, 3}};
constexpr TeachCell moveStage_18_List1[] = {{6, 5}};
constexpr TeachCell moveStage_18_List2[] = {{5, 5}, {6, 5}, {7, 5}, {7, 6}};
constexpr TeachCell moveStage_56_List1[] = {{4, 1}};
constexpr TeachCell moveStage_71_List1[] = {{5, 2}};
constexpr TeachCell moveStage_71_List2[] = {{5, 2}, {6, 2}, {5, 3}, {5, 4}};
// Same cells as the list before, because the same swap is asked for twice.
constexpr TeachCell moveStage_71_List3[] = {{5, 2}, {6, 2}, {5, 3}, {5, 4}};
constexpr TeachCell moveStage_89_List1[] = {{4, 0}, {6, 0}, {4, 8}, {6, 8}};

// The HUD spots: the moves counter, the clock, the target counters, the map's task button,
// and the three item buttons.
constexpr TeachHole kMoves{"B_normal_renwu.png", {34, 696.5f}};
constexpr TeachHole kClock{"P_jiaoxue_Clock.png", {205, 750.5f}};
constexpr TeachHole kTargets{"P_jiaoxue_Mask.png", {240, 700}};
constexpr TeachHole kTaskButton{"B_normal_renwu.png", {430, 485}};
// The three item spots share one frame and stand 77 apart: 75, 152 and 229.
constexpr TeachHole kHammerButton{"B_normal_jianhao.png", {75, 71}};
constexpr TeachHole kBombButton{"B_normal_jianhao.png", {152, 71}};
constexpr TeachHole kLollipopButton{"B_normal_jianhao.png", {229, 71}};

constexpr TeachHand drag(TeachCell from, TeachCell to) { return {Hand::Drag, from, to, {}}; }
constexpr TeachHand pointAt(TeachCell cell) { return {Hand::PointCell, cell, {}, {}}; }
// Two bare numbers select this overload, so a cell has to be passed as a TeachCell: pointAt(5, 2)
// would mean a point on the screen.
constexpr TeachHand pointAt(float x, float y) { return {Hand::PointScreen, {}, {}, {x, y}}; }

// A step that says something and waits for a button.
constexpr TeachStep says(int text, eng::Vec2 box, TeachEvent button, Cells cells = {}, TeachHole hole = {}) {
  // The other step builders start from this one. What it leaves alone keeps its default, so the
  // allowed cell is (-1, -1) and the hand stays hidden.
  TeachStep s;
  s.textId = text;
  s.box = box;
  s.waits = button;
  s.cells = cells;
  s.hole = hole;
  return s;
}
// A step that shows a swap and waits for it.
constexpr TeachStep swap(int text, eng::Vec2 box, Cells cells, TeachCell from, TeachCell to) {
  TeachStep s = says(text, box, TeachEvent::GuidedSwap, cells);
  // Only the drag's starting cell is allowed, so the swap has to begin where the hand does.
  s.allowed = from;
  s.hand = drag(from, to);
  return s;
}
// A step that points at an item button and waits for its tap.
constexpr TeachStep itemButton(int text, TeachHole hole, const char* item, TeachHand hand) {
  TeachStep s = says(text, {130, 300}, TeachEvent::ItemButton, {}, hole);
  // Must match the name given to isWaitingForItem letter for letter, or the step does not
  // recognise its button.
  s.item = item;
  s.hand = hand;
  return s;
}
// A step that points at the cell the selected item is for.
constexpr TeachStep itemOn(int text, eng::Vec2 box, Cells cells, TeachCell cell) {
  TeachStep s = says(text, box, TeachEvent::ItemApplied, cells);
  s.allowed = cell;
  s.hand = pointAt(cell);
  return s;
}
// This and the next two builders take a step by value and return the changed copy, so they can be
// wrapped around other builders inside a constexpr table.
constexpr TeachStep wholeBoard(TeachStep s) {
  s.wholeBoard = true;
  return s;
}
constexpr TeachStep withAllowed(TeachStep s, TeachCell cell) {
  s.allowed = cell;
  return s;
}
// Replaces the step's hand as well as its shift.
constexpr TeachStep shifted(TeachStep s, eng::Vec2 shift, TeachHand hand) {
  s.cellShift = shift;
  s.hand = hand;
  return s;
}

constexpr eng::Vec2 box(float x, float y) { return {x, y}; }
constexpr auto N = TeachEvent::NextButton;
constexpr auto C = TeachEvent::CloseButton;

// Later swaps are written for the board as the earlier ones leave it. Adding, removing or
// reordering a swap can leave the next one without a run, and armGuidedSwap then closes the
// tutorial.
constexpr TeachStep kStage1[] = {
    says(30, box(130, 500), N),
    swap(31, box(130, 500), moveStage_1_List1, {2, 2}, {2, 1}),
    swap(32, box(130, 500), moveStage_1_List2, {3, 6}, {2, 6}),
    says(33, box(130, 400), C, {}, kTargets),
};
// The second swap ends it: it has no closing step.
constexpr TeachStep kStage2[] = {
    swap(34, box(130, 500), moveStage_2_List1, {3, 5}, {3, 4}),
    swap(35, box(130, 500), moveStage_2_List2, {1, 4}, {1, 5}),
};
constexpr TeachStep kStage3[] = {
    swap(36, box(130, 550), moveStage_3_List1, {6, 2}, {5, 2}),
    swap(37, box(130, 550), moveStage_3_List2, {2, 3}, {3, 3}),
    says(38, box(130, 550), C, {}, kMoves),
};
// The second drag starts at (4, 4), the cell where the first one ended.
constexpr TeachStep kStage4[] = {
    swap(39, box(130, 550), moveStage_4_List1, {5, 4}, {4, 4}),
    swap(40, box(130, 550), moveStage_4_List2, {4, 4}, {3, 4}),
    wholeBoard(says(41, box(130, 650), C)),
};
// Moves do not move it on; its close starts the clock.
constexpr TeachStep kStage5[] = {
    says(42, box(130, 400), C, {}, kClock),
};
constexpr TeachStep kStage8[] = {
    says(43, box(130, 500), N, moveStage_8_List1),
    swap(44, box(130, 500), moveStage_8_List2, {0, 3}, {0, 2}),
    swap(45, box(130, 500), moveStage_8_List3, {2, 1}, {2, 0}),
    swap(46, box(130, 500), moveStage_8_List4, {3, 3}, {3, 2}),
    says(47, box(130, 500), C),
};
// The first two steps uncover the same cell and differ only in their text.
constexpr TeachStep kStage18[] = {
    says(48, box(130, 600), N, moveStage_18_List1),
    says(49, box(130, 600), N, moveStage_18_List1),
    swap(50, box(130, 600), moveStage_18_List2, {7, 6}, {7, 5}),
    says(51, box(130, 600), C),
};
constexpr TeachStep kDailyTask[] = {
    [] {
      // A screen point gets no fingertip offset, so it is written in here: the spot at (430, 485)
      // plus (10, -35) gives (440, 450).
      TeachStep s = says(52, box(100, 250), TeachEvent::TaskButton, {}, kTaskButton);
      s.hand = pointAt(440, 450);
      return s;
    }(),
};
// Follows the item through its whole use: its button, the cell it acts on, then a swap through
// that same cell (5, 4). The cell is already allowed in the button step, but only the ItemButton
// event moves that step on.
constexpr TeachStep kHammer[] = {
    says(56, box(130, 600), N, moveStage_14_List1),
    withAllowed(itemButton(57, kHammerButton, "DaoJu_Hammer", pointAt(85, 40)), {5, 4}),
    itemOn(58, box(130, 600), moveStage_14_List1, {5, 4}),
    swap(59, box(130, 600), moveStage_14_List2, {5, 4}, {4, 4}),
    says(60, box(130, 600), C),
};
// Once the item has acted, the closing step uncovers the row and column cells around (4, 5).
constexpr TeachStep kCrossBomb[] = {
    itemButton(61, kBombButton, "CrossBomb", pointAt(160, 40)),
    itemOn(62, box(130, 600), moveStage_16_List1, {4, 5}),
    says(63, box(130, 600), C, moveStage_16_List2),
};
constexpr TeachStep kLollipop[] = {
    [] {
      TeachStep s = itemButton(64, kLollipopButton, "Lollipop", pointAt(240, 40));
      // Replaces the height of 300 that itemButton sets, so the box stays put when the next step,
      // also at 220, follows.
      s.box = box(130, 220);
      return s;
    }(),
    itemOn(65, box(130, 220), moveStage_17_List1, {6, 3}),
    wholeBoard(says(66, box(130, 650), C)),
};
constexpr TeachStep kBlackHole[] = {
    says(67, box(130, 600), C, moveStage_56_List1),
};
constexpr TeachStep kMachine[] = {
    says(68, box(130, 650), C, moveStage_89_List1),
};
// The first step's hole and hand move 26 to the right, about half of a 53-wide cell, toward the
// edge shared with column 3. The two swaps after it are the same move; the second works only if
// the refilled board offers a run there again.
constexpr TeachStep kLock[] = {
    shifted(says(69, box(130, 650), N, moveStage_71_List1), {26, 0}, pointAt(TeachCell{5, 2})),
    swap(70, box(130, 650), moveStage_71_List2, {6, 2}, {5, 2}),
    swap(71, box(130, 650), moveStage_71_List3, {6, 2}, {5, 2}),
    says(72, box(130, 650), C),
};

using Steps = std::span<const TeachStep>;

struct StageSteps {
  int stage;
  Steps steps;
};
// Read for GameTeachLevel only. A stage not listed, such as 6, gets an empty span and so no steps.
constexpr StageSteps kStageSteps[] = {
    {1, kStage1}, {2, kStage2}, {3, kStage3}, {4, kStage4}, {5, kStage5}, {8, kStage8}, {18, kStage18},
};

// The other kinds ignore the stage, so their cells have to suit whatever stage they are started
// on.
Steps stepsOf(GameTeachState kind, int stage) {
  switch (kind) {
    case GameTeachLevel:
      for (const StageSteps& s : kStageSteps)
        if (s.stage == stage) return s.steps;
      return {};
    case GameTeachXinShouTask: return kDailyTask;
    case GameTeachTieChui: return kHammer;
    case GameTeachZhaDan: return kCrossBomb;
    case GameTeachMoFaBang: return kLollipop;
    case GameTeachHeiDong: return kBlackHole;
    case GameTeachJiQi: return kMachine;
    case GameTeachSuo: return kLock;
    default: return {};
  }
}

}  // namespace

const TeachStep* teachStep(GameTeachState kind, int stage, int step) {
  const Steps steps = stepsOf(kind, stage);
  // Steps count from 1, so step 1 is index 0. With two steps, step 3 gives null, which is how
  // advance learns that the tutorial is over.
  if (step < 1 || step > static_cast<int>(steps.size())) return nullptr;
  return &steps[step - 1];
}
