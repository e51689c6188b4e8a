#pragma once
// One stage's board as a plain value: its cells, pieces, bars, obstacles, counters and where
// its turn stands, and the rules that play it, each written once. No node and no process
// state: randomness comes in as a Dice, and every call appends what it did to the board's
// events (board_event.h), which a view plays and a player reads. A copy is a second board
// that plays on by itself; the game's view holds one and asks it every decision.
//
// The loop: a player's swap (or an item, a black hole, bonus time) opens a turn; `step()`
// then takes it through detection, removal and gravity until nothing moves and nothing is
// owed. Between two steps the view plays what the last one did; the calls under "the view
// is done" are how it says that an animation the rules wait for has ended.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/board_event.h"
#include "game/rules/cell_list.h"
#include "game/rules/dice.h"
#include "game/rules/piece_kinds.h"
#include "game/rules/stage_layout.h"
#include "game/rules/turn_phase.h"

namespace klrules {

inline constexpr int kNoCell = -1;
inline constexpr int kNoImage = -1;

// Board items (activeItem).
inline constexpr int kNoItem = 0;
inline constexpr int kHammer = 1;
inline constexpr int kCrossBomb = 2;
inline constexpr int kLollipop = 4;

// The sides of a piece, in the order the move search tries them.
enum Side : int { kUp = 1, kDown = 2, kLeft = 3, kRight = 4 };

// The touch's countdown to the hint, in seconds, and its start again after any activity.
inline constexpr int kIdleSeconds = 7;

struct Piece {
  int image = kNoImage;  // kNoImage: the cell is empty
  DisplayMode mode = DisplayMode::Normal;
  int count = 0;          // BlockCount: meteor hits left, machine charge, black-hole turns
  bool marked = false;    // IsNeedRemove: goes in this removal pass
  bool ignore = false;    // IgnoreCheck: just made special, out of this pass's runs
  bool shown = true;      // false in hole and fixed cells, and for a conversion's stand-in
  bool leaving = false;   // its removal has started; the cell empties when it ends
  uint32_t id = 0;        // the same piece across moves, never reused
  bool empty() const { return image == kNoImage; }
  bool operator==(const Piece&) const = default;
};

// An iron bar on a cell's top or right edge.
struct Bar {
  bool present = false;
  int count = 0;  // BlockCount
  bool operator==(const Bar&) const = default;
};

// What a stage gives its board. The matrices are read at load only.
struct StageSetup {
  int width = 0;
  int height = 0;
  int stageScore = 0;
  int moveCount = 0;
  int colourCount = 6;
  int lockInterval = 5;
  const int* targets = nullptr;  // nine removal targets
  const int* cellKinds = nullptr;
  const int* hBars = nullptr;
  const int* vBars = nullptr;
  const int* initialPieces = nullptr;
  bool tutorial = false;  // the stage runs with its tutorial
};

// Why a setup makes no board (one line), or the empty string.
std::string setupError(const StageSetup& setup, int stage);

// A stage from the tables: the row, the move limit + 1 that the first turn end takes back,
// and the four matrices.
StageSetup stageSetup(const int* row, const int* cellKinds, const int* hBars, const int* vBars,
                      const int* initialPieces);

class Board {
 public:
  // --- loading -----------------------------------------------------------------------------
  // Builds the board of a setup that setupError accepts; StageNum and dropBias stay as set.
  void initStage(const StageSetup& setup, Dice& dice);
  void setNeedToRemoveArray(const int* targets);
  // dropBias from StageNum.
  void setDropRandNum();

  // --- the cells -----------------------------------------------------------------------------
  int width() const { return width_; }
  int height() const { return height_; }
  int cells() const { return width_ * height_; }
  int cellOf(int row, int col) const { return row * width_ + col; }
  int rowOf(int cell) const { return rowOf_[cell]; }
  int colOf(int cell) const { return colOf_[cell]; }
  CellKind kind(int cell) const { return kinds_[cell]; }
  bool isHole(int cell) const { return kinds_[cell] == CellKind::Hole; }
  // A hole or a fixed cell: its piece never plays.
  bool hidden(int cell) const { return kinds_[cell] == CellKind::Hole || kinds_[cell] == CellKind::Fixed; }
  const Piece& piece(int cell) const { return pieces_[cell]; }
  const Bar& hBar(int cell) const { return hBars_[cell]; }
  const Bar& vBar(int cell) const { return vBars_[cell]; }
  // For a view whose pieces were changed from outside: it hands the changes back here.
  Piece& editPiece(int cell) { return pieces_[cell]; }
  Bar& editBar(int cell, bool horizontal) { return horizontal ? hBars_[cell] : vBars_[cell]; }
  const CellList<kMaxCells>& blackHoles() const { return blackHoles_; }
  const Run& hint() const { return hint_; }
  void clearHint() { hint_.clear(); }

  // --- runs, detection and removal ---------------------------------------------------------
  Run getColChain(int start) const;  // the horizontal run through start
  Run getRowChain(int start) const;  // the vertical run through start
  void checkAndRemoveChain();
  void markRemove(int cell);
  // Makes the piece of `cell` special, or the first plain piece of `run` when it is not plain:
  // kNoCell when the piece itself took it, else the cell that did (hidden if none could).
  int setSpriteDisplayMode(int cell, DisplayMode mode, const Run& run);
  void removeCrush();

  // --- moves ---------------------------------------------------------------------------------
  // The touch: ComboCount 1 and the touched piece, or none.
  void touch(int cell);
  void clearTouch();
  int touchedCell() const;
  // The drag's target (kNoCell: off the board) and its direction, then the swap.
  void dragTo(int cell, bool vertical);
  void swapCrush();
  bool testSwapCrush(int a, int b);
  bool swapMakesRun(int a, int b) const;
  bool testMoveSwapCrush(int cell);
  // The hint is the first of the runs with three pieces or more.
  void checkingHelp(const Run (&runs)[4]);
  bool checkIsGameGoOn();
  void matrixRebuliding(Dice& dice);
  bool isNotTouchMoved(int cell) const;
  bool isLockCheakSprite(int cell) const;
  bool getCrushWall(int cell, int side) const;
  // The clamped neighbour of a cell on a side: the cell itself at the board's edge.
  int clampedNeighbour(int cell, int side) const;

  // --- the loop, gravity, new pieces -----------------------------------------------------------
  void step(Dice& dice);
  void fillVacancies(Dice& dice);
  int getDropSpriteIndex(Dice& dice) const;
  int getMostRemoveIndex(Dice& dice) const;

  // --- obstacles -----------------------------------------------------------------------------
  bool cheakIsHaveMachineHelp() const;
  void makeMachineHelp(Dice& dice);
  void cheakBlackHole();
  void makeBlackHoleAcition(Dice& dice);

  // --- specials, items, bonus time -----------------------------------------------------------
  void makeHolyLightExplode(int source, int limit, Dice& dice);
  void setUesItemType(int item) { activeItem_ = item; }
  void doItemAction();
  void useHolyLightItem(bool used, Dice& dice);
  void makeShowTime(Dice& dice);
  void showTimeCallback(int cell, Dice& dice);
  void showTimeEnd();
  bool isHaveEffectCrush() const;
  int getRandSpriteInMatrix(int image, Dice& dice) const;

  // --- the view is done ----------------------------------------------------------------------
  void pieceLeft(int cell);  // a leaving piece's removal ended
  void finishLeaving();      // all of them at once
  void streakLanded();
  void blackHoleShrunk(int cell, Dice& dice);
  void blackHoleGrown();
  void makeItemAction();
  void colourItemLanded();

  // --- the stage end -------------------------------------------------------------------------
  void checkStageOver();
  void addMoveCount(int n);

  // --- counters and flags --------------------------------------------------------------------
  int getMoveCount() const { return MoveCount; }
  void setMoveCount(int v) { MoveCount = v; }
  int getBossHP() const { return BossHP; }
  void setBossHP(int v) { BossHP = v; }
  int getTotolScore() const { return TotolScore; }
  void setTotolScore(int v) { TotolScore = v; }
  int getStageScore() const { return StageScore; }
  void setStageScore(int v) { StageScore = v; }
  int getComboCount() const { return ComboCount; }
  void setComboCount(int v) { ComboCount = v; }
  int getStageNum() const { return StageNum; }
  void setStageNum(int v) { StageNum = v; }
  bool getStageOver() const { return StageOver; }
  void setStageOver(bool v) { StageOver = v; }
  bool getShowTime() const { return ShowTime; }
  void setShowTime(bool v) { ShowTime = v; }
  bool getGameOver() const { return GameOver; }
  void setGameOver(bool v) { GameOver = v; }
  bool getIsGameTeach() const { return IsGameTeach; }
  void setIsGameTeach(bool v) { IsGameTeach = v; }
  bool getIsUseItem() const { return IsUseItem; }
  void setIsUseItem(bool v) { IsUseItem = v; }
  int getNeedToRemoveSprite(int image) const;
  int getColourCount() const { return colourCount; }
  int getLockInterval() const { return lockInterval; }
  int getDropBias() const { return dropBias; }
  int getActiveItem() const { return activeItem_; }
  bool isBoardReady() const { return boardReady; }
  bool isMovePending() const { return movePending; }
  bool isActionPending() const { return actionPending; }
  TurnPhase phase() const { return phase_; }
  // Nothing pending and the loop between turns: with the view done too, the player may move.
  bool isSettled() const;
  // The view takes no touch now (a colour explosion flies, a black hole moves, an item acts).
  bool ignoresTouches() const;

  // --- what the calls did --------------------------------------------------------------------
  const std::vector<BoardEvent>& events() const { return events_; }
  void clearEvents() { events_.clear(); }

  // Two boards in the same state, their unplayed events included.
  bool operator==(const Board&) const = default;

 private:
  bool isSwappedPiece(int cell) const;
  void handleRun(const Run& run);
  bool makeCrossAt(const Run& run);
  void markPlainRun(const Run& run);
  DisplayMode stripeMode() const;
  void convert(int cell, DisplayMode mode);
  void markLine(int cell, bool column);
  void removeCrushWall(const Run& run, bool horizontalBars);
  void runTeachHook();
  void explodeColour(int source, int colour, int limit);
  void checkBlockNode(int cell);
  void checkBlockCrush(int cell);
  void checkMonsterMachineCrush(int cell);
  void exchange(int a, int b);
  Run runAt(int start, bool horizontal, int swapA = kNoCell, int swapB = kNoCell) const;
  template <class PieceAt>
  Run walkRun(int start, bool horizontal, PieceAt at) const;
  void closeTurn(Dice& dice);
  void checkLockFill(int cell, std::array<bool, kMaxCells>& moved, bool& slideMoved, bool& refill);
  void movePiece(int from, int to);
  Piece newPiece(int cell, int image, Dice& dice);
  int cellOfId(uint32_t id) const;
  // Pieces left or a black hole moved: gravity is owed, after any explosion in flight.
  void oweGravity();
  bool gravityOwed() const;
  bool exploding() const;
  void emit(BoardEventKind kind, int cell = kNoCell, int other = kNoCell, int value = 0, float seconds = 0);

  // The board's counters, named as the game's accessors name them.
  int MoveCount = 0;
  int BossHP = 0;
  int TotolScore = 0;
  int StageScore = 0;
  int ComboCount = 1;
  int StageNum = 0;
  bool StageOver = false;
  bool ShowTime = false;
  bool GameOver = false;
  bool IsGameTeach = false;
  bool IsUseItem = false;

  int width_ = 0;
  int height_ = 0;
  int colourCount = 6;
  int lockInterval = 5;
  int dropBias = 30;
  int activeItem_ = kNoItem;
  std::array<int, kTargetCount> remainingTargets{};
  std::array<int, kTargetCount> initialTargets{};
  std::array<CellKind, kMaxCells> kinds_{};
  // Row and column of each cell: the rules ask them in every run, where a division costs.
  std::array<int8_t, kMaxCells> rowOf_{};
  std::array<int8_t, kMaxCells> colOf_{};
  std::array<Piece, kMaxCells> pieces_{};
  std::array<Bar, kMaxCells> hBars_{};
  std::array<Bar, kMaxCells> vBars_{};
  CellList<kMaxCells> blackHoles_;
  CellList<kMaxCells> machines_;
  Run hint_;
  uint32_t touchedPiece = 0;  // ids; 0: none
  uint32_t targetPiece = 0;
  uint32_t holyLightTarget = 0;
  uint32_t nextId_ = 1;

  TurnPhase phase_ = TurnPhase::Detecting;
  bool boardReady = false;     // the loop and touches run
  bool movePending = true;     // the turn end counts a move (the first one after loading too)
  bool actionPending = false;  // the turn end closes an action that counts no move
  bool bonusEnded = false;     // bonus time sets off the special pieces the cascades make
  bool verticalRun = true;     // the run's direction: stripes and bar hits follow it

  std::vector<BoardEvent> events_;
};

}  // namespace klrules
