#pragma once
// The board of one stage: the grid of pieces and bars, the rules of a move from the touch to
// the turn end, the obstacles, the items and bonus time. The game controller reads it
// through the virtual accessors and drives it through the operations below.
#include <array>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/board/kl_board_hooks.h"
#include "game/board/kl_crush_chain.h"
#include "game/board/kl_crush_sprite.h"
#include "game/board/stage_tables.h"

namespace eng {
class BakedNode;
}

// The selection marker's layout file and the conversion effect's.
extern const char* const ChooseAction;
extern const char* const ModeEffectFile;
// Frames of the words of praise.
extern const char* const ZhenBuCuo;
extern const char* const TaiBangLei;

class KLGameLayer : public eng::Layer {
 public:
  // Board items (activeItem).
  static constexpr int kNoItem = 0;
  static constexpr int kHammer = 1;
  static constexpr int kCrossBomb = 2;
  static constexpr int kLollipop = 4;

  static KLGameLayer* create();
  static eng::Scene* createScene();
  bool init() override;
  ~KLGameLayer() override;

  virtual int getMoveCount() const { return MoveCount; }
  virtual void setMoveCount(int v) { MoveCount = v; }
  virtual int getBossHP() const { return BossHP; }
  virtual void setBossHP(int v) { BossHP = v; }
  virtual int getTotolScore() const { return TotolScore; }
  virtual void setTotolScore(int v) { TotolScore = v; }
  virtual int getStageScore() const { return StageScore; }
  virtual void setStageScore(int v) { StageScore = v; }
  virtual int getComboCount() const { return ComboCount; }
  virtual void setComboCount(int v) { ComboCount = v; }
  virtual int getStageNum() const { return StageNum; }
  virtual void setStageNum(int v) { StageNum = v; }
  virtual bool getStageOver() const { return StageOver; }
  virtual void setStageOver(bool v) { StageOver = v; }
  virtual bool getShowTime() const { return ShowTime; }
  virtual void setShowTime(bool v) { ShowTime = v; }
  virtual bool getGameOver() const { return GameOver; }
  virtual void setGameOver(bool v) { GameOver = v; }
  virtual bool getIsGameTeach() const { return IsGameTeach; }
  virtual void setIsGameTeach(bool v) { IsGameTeach = v; }
  virtual bool getIsUseItem() const { return IsUseItem; }
  virtual void setIsUseItem(bool v) { IsUseItem = v; }

  // The host's side of the board; set before loading.
  void setHooks(KLBoardHooks hooks) { hooks_ = std::move(hooks); }

  // --- loading (false, with one log line, for a stage or size the tables cannot hold) ----
  bool initWithStageNum(int stage);
  bool initStage(int width, int height, int stageScore, int moveCount, int colourCount, int lockInterval,
                 const int* targets, const int* cellKinds, const int* hBars, const int* vBars,
                 const int* initialPieces);
  void setNeedToRemoveArray(const int* targets);
  int getNeedToRemoveSprite(int i) const;

  // --- geometry ----------------------------------------------------------------------------
  eng::Vec2 positionOfItem(int row, int col) const;
  eng::Vec2 positionOfItem(const KLCrushSprite* piece) const;
  eng::Vec2 positionOfCrushWall(int row, int col, bool horizontal) const;
  KLCrushSprite* crushOfPoint(const eng::Vec2& point) const;
  bool isWallSprite(int row, int col) const;
  bool isWallSprite(const KLCrushSprite* piece, bool withFixed) const;
  bool isWallNoMoveSprite(const KLCrushSprite* piece) const;

  // --- detection and removal ---------------------------------------------------------------
  void getColChain(KLCrushSprite* start, KLCrushChain& out) const;
  void getRowChain(KLCrushSprite* start, KLCrushChain& out) const;
  void checkAndRemoveChain();
  void markRemove(KLCrushSprite* piece);
  KLCrushSprite* setSpriteDisplayMode(KLCrushSprite* piece, DisplayMode mode, const KLCrushChain& run);
  void removeCrush();
  void actionEndCallback(eng::Node* node);

  // --- swap, touch, hints, reshuffle ---------------------------------------------------------
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void swapCrush();
  bool testSwapCrush(KLCrushSprite* a, KLCrushSprite* b);
  bool swapMakesRun(KLCrushSprite* a, KLCrushSprite* b);
  void checkingHelp(const KLCrushChain& a, const KLCrushChain& b, const KLCrushChain& c, const KLCrushChain& d);
  bool testMoveSwapCrush(KLCrushSprite* piece);
  bool checkIsGameGoOn();
  void makeHelpAcition();
  void clearHelpList();
  void touchSwapCountDown(float dt);
  void matrixRebuliding();
  bool isNotTouchMoved(const KLCrushSprite* piece) const;
  bool isLockCheakSprite(const KLCrushSprite* piece) const;
  bool getCrushWall(const KLCrushSprite* piece, int side) const;

  // --- gravity, refill, the update loop ------------------------------------------------------
  void update(float dt) override;
  void fillVacancies();
  int getDropSpriteIndex();
  int getMostRemoveIndex();
  void setDropRandNum();

  // --- obstacles -----------------------------------------------------------------------------
  bool cheakIsHaveMachineHelp() const;
  void makeMachineHelp();
  void cheakBlackHole();
  void makeBlackHoleAcition();

  // --- specials, items, bonus time -----------------------------------------------------------
  void makeHolyLightExplode(KLCrushSprite* source, int limit);
  static eng::Color3B getIndexColor(int image);
  void setUesItemType(const std::string& name);
  void doItemAction();
  void makeItemAction(float dt);
  void useHolyLightItem(bool used);
  void makeShowTime();
  void showTimeCallback(int cellIndex);
  void showTimeEnd(float dt);
  bool isHaveEffectCrush() const;
  KLCrushSprite* getRandSpriteInMatrix(int image);

  // --- stage end -----------------------------------------------------------------------------
  void checkStageOver();
  void addMoveCount(int n);

  // --- read by tests, the editor and the test HUD ------------------------------------------
  int getBoardWidth() const { return boardWidth; }
  int getBoardHeight() const { return boardHeight; }
  int getColourCount() const { return colourCount; }
  int getLockInterval() const { return lockInterval; }
  int getDropBias() const { return dropBias; }
  int getIdleSeconds() const { return idleSeconds; }
  int getActiveItem() const { return activeItem; }
  bool isBoardReady() const { return boardReady; }
  bool isBusy() const { return busy; }
  bool isTouchAllowed() const { return touchAllowed; }
  bool isHintShowing() const { return hintShowing; }
  bool isMovePending() const { return movePending; }
  bool isActionPending() const { return actionPending; }
  // Nothing moves and no turn work is pending: the player may move.
  bool isSettled() const;
  KLCrushSprite* pieceAt(int row, int col) const { return pieceGrid[row * boardWidth + col]; }
  KLCrushSprite* hBarAt(int row, int col) const { return hBarGrid[row * boardWidth + col]; }
  KLCrushSprite* vBarAt(int row, int col) const { return vBarGrid[row * boardWidth + col]; }
  CellKind cellKindAt(int row, int col) const;
  const std::vector<eng::RefPtr<KLCrushSprite>>& getHintList() const { return hintList; }
  const std::vector<KLCrushSprite*>& getBlackHoleList() const { return blackHoleList; }
  const std::vector<KLCrushSprite*>& getMachineList() const { return machineList; }
  eng::Node* getChooseHint() const { return chooseHint; }
  eng::Node* getBarLayer() const { return barLayer; }

 private:
  // loading and drawing
  void initMatrix();
  void initBlackWeb();
  void createAndDropCrush(int row, int col);
  void createCrushWall(int row, int col, bool horizontal);
  void addDrawingLayers();
  eng::BakedNode* bakedLayer() const;
  void addShadowRow(eng::Node* under);
  void addCellBackgrounds(eng::Node* under);
  void addMask();
  void addChooseHint();
  // detection
  bool isSwappedPiece(const KLCrushSprite* piece) const;
  void handleRun(const KLCrushChain& run);
  DisplayMode stripeMode() const;
  bool makeCrossAt(const KLCrushChain& run);
  void markPlainRun(const KLCrushChain& run);
  void markLine(KLCrushSprite* piece, bool column);
  void removeCrushWall(const KLCrushChain& run, bool horizontalBars);
  void runTeachHook();
  void playCrushSound();
  void explodeCrush(KLCrushSprite* piece);
  void playStarsEffect(KLCrushSprite* piece);
  void playModeEffect(KLCrushSprite* piece);
  void explodeSpecialH(const eng::Vec2& at);
  void explodeSpecialV(const eng::Vec2& at);
  // swap and touch
  bool isTeachCell(const KLCrushSprite* piece) const;
  void exchange(KLCrushSprite* a, KLCrushSprite* b);
  KLCrushSprite* clampedNeighbour(const KLCrushSprite* piece, int side) const;
  void createAndSetCrush(int row, int col);
  // gravity
  bool anyPieceRunning() const;
  void closeTurn();
  void lineMoveAction(KLCrushSprite* piece, int row, int col, int drop);
  void checkLockFill(KLCrushSprite* fixedPiece);
  void crossMoveAction(KLCrushSprite* fixedPiece, KLCrushSprite* slider);
  void createAndDropCrushEX(int row, int col);
  void makeMoveAction(KLCrushSprite* piece, float duration, const eng::Vec2& to);
  void playComboEffectSound();
  void playComboEffectWord(const char* frame);
  // obstacles
  void makeLockBroken(KLCrushSprite* piece);
  void checkBlockNode(KLCrushSprite* piece);
  void checkBlockCrush(KLCrushSprite* piece);
  void checkMonsterMachineCrush(KLCrushSprite* piece);
  void moveBlackHole(KLCrushSprite* hole);
  void blackHoleEndCallback(eng::Node* node);
  void blackHoleMoveCallback(eng::Node* node);
  // specials and items
  void holyLightEndCallback(eng::Node* streak);
  void setItemAnima(const char* file);
  void useHolyLightCallback(eng::Node* node);
  void playLayoutOnce(const char* file, const eng::Vec2& at, int z, float scale, float speed);

  int cellIndex(const KLCrushSprite* p) const { return p->getRow() * boardWidth + p->getCol(); }
  bool inHiddenCell(const KLCrushSprite* p) const { return hiddenCells_[cellIndex(p)]; }
  int lineLength(int row, int col, int image, bool horizontal) const;
  bool isTimedStage() const { return StageNum % 5 == 0; }
  int cellCount() const { return boardWidth * boardHeight; }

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

  std::vector<KLCrushSprite*> pieceGrid;
  std::vector<KLCrushSprite*> hBarGrid;
  std::vector<KLCrushSprite*> vBarGrid;
  eng::RefPtr<KLCrushSprite> holyLightTarget;
  eng::Node* barLayer = nullptr;
  eng::Node* chooseHint = nullptr;
  int colourCount = 6;
  int lockInterval = 5;
  int boardWidth = 0;
  int boardHeight = 0;
  int maxSide = 0;
  int idleSeconds = 7;
  std::array<int, kTargetCount> remainingTargets{};
  std::array<int, kTargetCount> initialTargets{};
  int dropBias = 30;
  int activeItem = kNoItem;
  const int* cellKinds = nullptr;
  const int* hBars = nullptr;
  const int* vBars = nullptr;
  const int* initialPieces = nullptr;
  std::vector<eng::RefPtr<KLCrushSprite>> hintList;
  std::vector<KLCrushSprite*> blackHoleList;
  std::vector<KLCrushSprite*> machineList;
  float originX = 0;
  float originY = 0;
  bool touchAllowed = true;
  bool movePending = true;
  bool boardReady = false;
  // Held, not only pointed at: a removed swapped piece must never be mistaken for a new
  // piece made at its address.
  eng::RefPtr<KLCrushSprite> touchedPiece;
  eng::RefPtr<KLCrushSprite> targetPiece;
  bool busy = true;
  bool needFill = false;
  bool refilling = false;
  bool verticalRun = true;
  bool holyLightFlying = false;
  bool slideMoved = false;
  bool bonusEnded = false;
  bool actionPending = false;
  bool blackHoleMoving = false;
  bool holyLightStarted = false;
  bool hintShowing = false;

  KLBoardHooks hooks_;
  // Per cell: a hole or a fixed cell, whose piece never plays.
  std::vector<unsigned char> hiddenCells_;
  bool loaded_ = false;
};
