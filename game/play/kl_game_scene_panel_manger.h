#pragma once
// The game controller, which is also the in-game HUD: it reads the board every frame, shows
// the moves or the clock, the targets, the score bar and the stars, runs the item bar, decides
// the end of the stage and owns the in-game panels. The board never acts alone inside a game:
// every hook it has is answered here.
//
// A stage is decided once. From the win on, the HUD is inert until the end panel opens, the
// item bar refuses taps and the result with its rewards is stored at once (in one flush) when
// the score is final; moves added after a loss call off the pending fail panel.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/board/kl_board_hooks.h"
#include "game/board/stage_tables.h"
#include "game/panels/kl_panel_host.h"
#include "game/play/kl_stage_result.h"

class KLGameLayer;
namespace eng {
class ParticleSystemQuad;
namespace ui {
class LoadingBar;
class TextBMFont;
class Timeline;
}  // namespace ui
}  // namespace eng

// The guide's states.
enum PuState { PuNone = 0, PuIdle = 1, PuCheer = 2, PuLookAround = 3 };

class KLGameScenePanelManger : public eng::Layer, public KLPanelHost {
 public:
  // The live controller, or null while no game scene exists.
  static KLGameScenePanelManger* Instance;
  static KLGameLayer* m_GameLayer;
  static eng::Node* MainNode;
  // The item selected on the item bar, empty when none.
  static std::string m_UseItemName;
  static bool isCurLevelGameTeach;

  static KLGameScenePanelManger* create();
  ~KLGameScenePanelManger() override;
  bool init() override;

  // --- the scene ----------------------------------------------------------------------------
  // The board's side of the game, given to the board before it loads.
  KLBoardHooks boardHooks();
  // Binds the loaded board and starts the stage: intro, then tutorial or start items.
  void setGameLayer(KLGameLayer* board, int stage);
  void update(float dt) override;

  // --- the HUD's buttons and the panels -----------------------------------------------------
  void StopGame();
  // Escape or Backspace: the pause panel opens, or closes when it is open.
  void onBackKey();
  // After a pause: a timed stage's stopped clock runs on after the 3-2-1.
  void RunGame();
  void OpenGameEndPanel(bool won, int score, int threeStarScore);
  void OpenShiBai2Panel();
  // The panels of the map that also open over a stage, each with the pop-in.
  void OpenGuanKaPanel(int stage);
  void OpenNengLiangBuChongPanel() override;
  void OpenBuyDaoJuPanel(const std::string& item) override;
  void OpenBuyDaoNoMoney() override;
  // The level start panel over a stage. Its start pays the stamina and the chosen items and
  // plays the stage again in a new game scene, with the choices; closing it leaves for the
  // map with a win's rewards arriving, unless the pause panel waits below.
  void storeShownWin() override;
  void startStage() override;
  void leaveLevelStart() override;
  // The item descriptions: the level start panel's items, or the item bar's.
  void OpenDaoJuShuoMingPanel(bool fromLevelStart);
  // The items pre-selected on the level start panel, handed over right after the scene is
  // made. They were paid for there; the hammer is credited at once, the flights only show it.
  void SetIsUseIteam(bool addThreeStep, bool hammer, bool sameColour);
  // A new game scene for the same stage; on a touch's end while buttons act.
  void ReStartGame(eng::Ref* sender, int event);
  // Leaves the stage for a new world map.
  void GameOverBackToMainUI();
  // Leaves a won stage: the map shows the rewards arriving; tag 101 (a first win) walks the
  // guide on and opens the next stage's start panel.
  void GameSuccBackToMainUI(int tag);
  // The win panel's close button: to the map, the guide walking on.
  void CloseWonStage();

  // --- the board's calls ----------------------------------------------------------------
  void CreateShowTimeAni(int index, float delay, eng::Vec2 target);
  void PlayShuaXinAni();
  void doItemUseAction();

  // --- the target intro's calls ---------------------------------------------------------
  void SetShiWuAni(int target);
  void StartGameCountDown();
  void CheckIsOpenGameTeach();

  // --- the item bar ---------------------------------------------------------------------
  void createItemPanel();
  void itemButtenClick(const std::string& item);
  void useItem(const std::string& item);
  void addItemButtenClick(const std::string& item, int count);
  // Rewrites an item button's stock from the store.
  void showItemStock(const std::string& item);
  void OpenKLBuyGamePropPanel(const std::string& item);
  void SetUseDaoJu();
  void AddGameStep(int n, bool fromItem);
  // The first fail panel's way on: five more moves, the stock's +5 item if there is one, else
  // bought on the purchase panel and used at once.
  void PlayOnWithFiveMoves();
  // The purchase panel has stored a purchase.
  void onPropBought(const std::string& item);

  // --- the guide ------------------------------------------------------------------------
  void CreatPuNode(PuState state);

  // --- read by the tutorial, the panels and tests -----------------------------------------
  bool isStageDecided() const { return m_StageDecided; }
  bool isStageWon() const { return m_Won; }
  // The stored win, once the score is final.
  const std::optional<KLStageResult>& getResult() const { return m_Result; }
  int getTimeLeft() const { return m_TimeLeft; }
  bool isClockRunning() const;
  int getShownScore() const { return m_ShownScore; }
  int getStarsShown() const { return m_StarsShown; }
  PuState getGuideState() const { return m_PuState; }
  eng::Node* getTargetNode() const { return m_TargetNode; }

 private:
  // init and the HUD
  void lookUpHud();
  void createPanels();
  void OpenGameShowTragetPanel();
  void CreatRemoveTarget(int image, int n);
  void SetRemoveTargetNum();
  void SetGameReduceGameStep();
  void showMoves(int moves);
  void GetActualSore();
  void SetScoreLoadingBar();
  void showClock();
  void updateGuide();
  // the end of the stage
  void onTargetsDone();
  void closeOpenPanels();
  void cancelItem();
  void storeResult();
  void GameSuccPlayAni();
  void PlayFengKuangAni();
  void StartShowTime();
  void WaitOpenGameEndPanel();
  void WaitOpenFailPanel();
  void GameEndCountdown();
  void decideTimedStage();
  void SetDaoJiShi();
  void stopClock();
  void CallbackAddStep1();
  void applyStartItems();
  void flyStartItem(const char* picture, float dy, float controlDy, eng::Vec2 to, std::function<void()> arrived);
  // leaving
  bool leave();
  void backToMapAfterWin(bool walk, bool openPanel, bool prompt);

  int m_Stage = 0;
  int m_LastMoves = 0;
  eng::ui::TextBMFont* m_StepUnits = nullptr;
  eng::ui::TextBMFont* m_StepTens = nullptr;
  eng::ui::LoadingBar* m_ScoreBar = nullptr;
  int m_StarsShown = 0;
  int m_ActualScore = 0;
  int m_ShownScore = 0;
  int m_ThreeStarScore = 0;
  eng::Node* m_TargetNode = nullptr;
  std::array<int, kTargetCount> m_TargetStart{};
  int m_TargetSlot = 0;
  int m_ResumeCount = 0;
  // Set once the stage is decided (won or lost); moves added after a loss clear it again.
  bool m_StageDecided = false;
  // The targets were done: the stage stays won, whatever is added after.
  bool m_Won = false;
  bool m_UseAddThreeStep = false;
  bool m_UseHammer = false;
  bool m_UseSameColour = false;
  eng::ParticleSystemQuad* m_ItemParticle = nullptr;
  eng::ui::Timeline* m_ItemAction = nullptr;
  // The end checks are armed: the board's loss, or the end of bonus time after a win.
  bool m_WatchEnd = true;
  int m_TimeLeft = -10;
  // A timed stage's clock was stopped by a pause or the purchase panel and waits to resume.
  bool m_ClockStopped = false;
  eng::ui::TextBMFont* m_TimeLabel = nullptr;
  eng::Node* m_PuNode = nullptr;
  eng::ui::Timeline* m_PuAction = nullptr;
  PuState m_PuState = PuNone;
  std::optional<KLStageResult> m_Result;
  // The purchase panel was opened by the fail panel's +5 moves: what it sells is used at once.
  bool m_PlayOnWhenBought = false;
  // The win panel's rewards that were not stored with the win are stored (storeShownWin).
  bool m_ShownWinStored = false;
  bool m_Left = false;
};
