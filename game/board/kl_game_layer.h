#pragma once
// The board of one stage on screen: the view of a rules board (game/rules/board.h). Every
// rule is the rules board's; this layer asks it each decision, plays what it did as actions
// and sounds, and waits for its animations before the board's loop goes on. The game
// controller reads it through the virtual accessors and drives it through the operations
// below, which keep the names the board's pieces and callers know.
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
#include "game/rules/board.h"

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
  static constexpr int kNoItem = klrules::kNoItem;
  static constexpr int kHammer = klrules::kHammer;
  static constexpr int kCrossBomb = klrules::kCrossBomb;
  static constexpr int kLollipop = klrules::kLollipop;

  // Returns a board without a stage; the load is a separate step, which leaves room to set the
  // hooks in between.
  static KLGameLayer* create();
  static eng::Scene* createScene();
  // Prepares only the bar layer; input and timers start with the load.
  bool init() override;
  ~KLGameLayer() override;

  virtual int getMoveCount() const { return board_.getMoveCount(); }
  virtual void setMoveCount(int v) { board_.setMoveCount(v); }
  virtual int getBossHP() const { return board_.getBossHP(); }
  virtual void setBossHP(int v) { board_.setBossHP(v); }
  virtual int getTotolScore() const { return board_.getTotolScore(); }
  virtual void setTotolScore(int v) { board_.setTotolScore(v); }
  virtual int getStageScore() const { return board_.getStageScore(); }
  virtual void setStageScore(int v) { board_.setStageScore(v); }
  virtual int getComboCount() const { return board_.getComboCount(); }
  virtual void setComboCount(int v) { board_.setComboCount(v); }
  virtual int getStageNum() const { return board_.getStageNum(); }
  virtual void setStageNum(int v) { board_.setStageNum(v); }
  virtual bool getStageOver() const { return board_.getStageOver(); }
  virtual void setStageOver(bool v) { board_.setStageOver(v); }
  virtual bool getShowTime() const { return board_.getShowTime(); }
  virtual void setShowTime(bool v) { board_.setShowTime(v); }
  virtual bool getGameOver() const { return board_.getGameOver(); }
  virtual void setGameOver(bool v) { board_.setGameOver(v); }
  virtual bool getIsGameTeach() const { return board_.getIsGameTeach(); }
  virtual void setIsGameTeach(bool v) { board_.setIsGameTeach(v); }
  virtual bool getIsUseItem() const { return board_.getIsUseItem(); }
  virtual void setIsUseItem(bool v) { board_.setIsUseItem(v); }

  // The host's side of the board; set before loading.
  void setHooks(KLBoardHooks hooks) { hooks_ = std::move(hooks); }
  // The randomness of the board's rules, kept by the caller; the game's random source when
  // none is given. A board played without a view and this one draw alike from equal dice.
  void setDice(klrules::Dice* dice) { dice_ = dice; }

  // --- loading (false, with one log line, for a stage or size the tables cannot hold) ----
  bool initWithStageNum(int stage);
  bool initStage(int width, int height, int stageScore, int moveCount, int colourCount, int lockInterval,
                 const int* targets, const int* cellKinds, const int* hBars, const int* vBars,
                 const int* initialPieces);
  void setNeedToRemoveArray(const int* targets);
  int getNeedToRemoveSprite(int i) const { return board_.getNeedToRemoveSprite(i); }

  // --- geometry ----------------------------------------------------------------------------
  eng::Vec2 positionOfItem(int row, int col) const;
  eng::Vec2 positionOfItem(const KLCrushSprite* piece) const;
  // A horizontal bar lies on the cell's side towards the next row, a vertical one on the side
  // towards the next column.
  eng::Vec2 positionOfCrushWall(int row, int col, bool horizontal) const;
  // Can return the invisible piece of a hole or fixed cell; null if no piece is under the point.
  KLCrushSprite* crushOfPoint(const eng::Vec2& point) const;
  // True for holes only. The overload for a piece can count fixed cells too, through withFixed,
  // and judges by the row and column the piece carries.
  bool isWallSprite(int row, int col) const;
  bool isWallSprite(const KLCrushSprite* piece, bool withFixed) const;
  // The counterpart for fixed cells alone; null gives false.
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
  // Scheduled by initStage to run once a second.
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
  void setDropRandNum() { board_.setDropRandNum(); }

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
  int getBoardWidth() const { return board_.width(); }
  int getBoardHeight() const { return board_.height(); }
  int getColourCount() const { return board_.getColourCount(); }
  int getLockInterval() const { return board_.getLockInterval(); }
  int getDropBias() const { return board_.getDropBias(); }
  int getIdleSeconds() const { return idleSeconds; }
  int getActiveItem() const { return board_.getActiveItem(); }
  bool isBoardReady() const { return board_.isBoardReady(); }
  bool isBusy() const { return busy; }
  bool isTouchAllowed() const { return touchAllowed; }
  bool isHintShowing() const { return hintShowing; }
  bool isMovePending() const { return board_.isMovePending(); }
  bool isActionPending() const { return board_.isActionPending(); }
  // Nothing moves and no turn work is pending: the player may move.
  bool isSettled() const { return !busy && board_.isSettled(); }
  KLCrushSprite* pieceAt(int row, int col) const { return pieceGrid[row * board_.width() + col]; }
  KLCrushSprite* hBarAt(int row, int col) const { return hBarGrid[row * board_.width() + col]; }
  KLCrushSprite* vBarAt(int row, int col) const { return vBarGrid[row * board_.width() + col]; }
  CellKind cellKindAt(int row, int col) const { return board_.kind(row * board_.width() + col); }
  const std::vector<eng::RefPtr<KLCrushSprite>>& getHintList() const { return hintList; }
  const std::vector<KLCrushSprite*>& getBlackHoleList() const { return blackHoleList; }
  const std::vector<KLCrushSprite*>& getMachineList() const { return machineList; }
  eng::Node* getChooseHint() const { return chooseHint; }
  eng::Node* getBarLayer() const { return barLayer; }
  // The rules board this layer shows.
  const klrules::Board& rules() const { return board_; }

 private:
  // loading and drawing
  void createPieceSprites();
  eng::BakedNode* bakedLayer() const;
  void addDrawingLayers();
  void addShadowRow(eng::Node* under);
  void addCellBackgrounds(eng::Node* under);
  void addMask();
  void addChooseHint();

  // the rules board: what was set on the pieces goes in before it decides, and after it
  // has decided its events are played and the pieces show its state
  void takePieceEdits() const;
  void takePieceEdits(int cell) const;
  void play();
  // For the move search, which changes no piece: only its hint is played.
  void playEvents();
  void playEvent(const klrules::BoardEvent& event);
  void showBoardState();
  int cellOf(const KLCrushSprite* p) const { return p->getRow() * board_.width() + p->getCol(); }
  KLCrushSprite* spriteAt(int cell) const { return cell == klrules::kNoCell ? nullptr : pieceGrid[cell]; }
  klrules::Run runOf(const KLCrushChain& chain) const;
  void fillChain(const klrules::Run& run, KLCrushChain& out) const;

  // playing the events
  KLCrushSprite* makePiece(int cell, int image);
  void playSwap(int a, int b, bool accepted);
  void playRemoval(int cell, DisplayMode mode);
  void playStarsEffect(KLCrushSprite* piece);
  void playModeEffect(int cell);
  void explodeSpecialH(const eng::Vec2& at);
  void explodeSpecialV(const eng::Vec2& at);
  void playGone(int cell);
  void makeMoveAction(KLCrushSprite* piece, float duration, const eng::Vec2& to);
  void playFall(int from, int to);
  void playSpawn(int cell, int image);
  void playReplace(int cell, int image);
  void playComboEffectSound(int combo);
  void playComboEffectWord(const char* frame);
  void makeLockBroken(KLCrushSprite* piece);
  void moveBlackHole(KLCrushSprite* hole);
  void blackHoleEndCallback(eng::Node* node);
  void playHoleJump(int from, int to);
  void playHoleGrow(int cell);
  void playExplosion(int source);
  void playStreak(int source, int target, int colour);
  void playIdleStreak();
  void holyLightEndCallback(eng::Node* streak);
  void playItem(int cell, int item);
  void setItemAnima(const char* file, const eng::Vec2& at);
  void playColourItem(int target);
  void useHolyLightCallback(eng::Node* node);
  void playBonusStreak(int cell, float delay);
  void playBonusPiece(int cell, DisplayMode mode);
  void playLayoutOnce(const char* file, const eng::Vec2& at, int z, float scale, float speed);
  void showHint();

  // swap and touch
  bool isTeachCell(const KLCrushSprite* piece) const;
  bool anyPieceRunning() const;
  klrules::Dice& dice() const;

  KLBoardHooks hooks_;
  klrules::Dice* dice_ = nullptr;
  // Asked by the const queries too, after the pieces' edits are in: hence mutable.
  mutable klrules::Board board_;
  std::vector<KLCrushSprite*> pieceGrid;
  std::vector<KLCrushSprite*> hBarGrid;
  std::vector<KLCrushSprite*> vBarGrid;
  std::vector<eng::RefPtr<KLCrushSprite>> hintList;
  std::vector<KLCrushSprite*> blackHoleList;
  std::vector<KLCrushSprite*> machineList;
  eng::Node* barLayer = nullptr;
  eng::Node* chooseHint = nullptr;
  int maxSide = 0;
  float originX = 0;
  float originY = 0;
  // The view's own state: pieces still play what the board did, so its loop waits; touches
  // are open only on a settled board; the idle countdown and the hint it shows.
  bool busy = true;
  bool touchAllowed = true;
  int idleSeconds = klrules::kIdleSeconds;
  bool hintShowing = false;
  // Set once the tables have passed their checks, before the first member changes; from then on
  // initStage turns further loads away.
  bool loaded_ = false;
};
