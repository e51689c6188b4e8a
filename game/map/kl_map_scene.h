#pragma once
// The world map: the hub between stages. A vertically scrolling map of the
// 120 stage markers with their stars, the guide standing at the next stage,
// the two magic doors, the header with stamina and currencies, the slide-out
// menu and the panels it hosts. Built from "GameCsd/MainScene.csb" in steps
// spread over its first second, so that it shows at once:
//
//   built (near markers) -> 0.005 s scrolled -> 0.1 s header -> 0.3 s panels
//   -> 0.5 s the other markers -> 1.0 s interactive (clicks, clouds).
//
// The store is the truth: the header shows what is stored, and every
// payment is written when it is decided; the fly-ins only show it.
//
// The panels and the game reach the map only as the scene panels are shown
// on (KLPanelHost), which it implements, and a stage finds it through what it
// installs (game/play/map_return.h); the switches it names are kldata's
// (game/data/game_switches.h).
#include <array>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/ui/widget.h"
#include "game/data/data_records.h"
#include "game/data/game_clock.h"
#include "game/data/game_constants.h"
#include "game/data/game_switches.h"
#include "game/data/stamina_regen.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

class KLGameTeach;
namespace eng::ui {
class ScrollView;
class Text;
class Timeline;
}  // namespace eng::ui

class KLMapScene : public eng::Layer, public KLPanelHost {
 public:
  // The live map, or null (also once it has handed over to a game).
  static KLMapScene* Instance;
  // The music and sound switches as the map shows them; they gate playback.
  static inline bool& isPlayMusic = kldata::isPlayMusic;
  static inline bool& isPlaySound = kldata::isPlaySound;
  // Map buttons react only while set.
  static inline bool& CanClickBtn = kldata::CanClickBtn;

  static eng::Scene* createScene();
  static KLMapScene* create();
  static KLMapScene* getInstance() { return Instance; }
  ~KLMapScene() override;
  bool init() override;

  // --- after a won stage, and the doors -------------------------------------
  // Called by the end panels on the new map: the guide walks on to the next
  // marker (and the level start panel opens when it arrives), or waits at a
  // door that blocks the way.
  void SetGameLevelMarkImageMoveToNextLevel(bool walk, bool openPanel) override;
  // The guide and the ring on the stage just won, ready to walk on.
  void SetLevelPrometPos() override;
  // Door buttons, the open look of passed doors, the watch on the blocking one.
  void SetMagicIsCanClick();
  // The blocking door opens: the unlock picture, then the walk on.
  void MagicDoorUnLock(float dt) override;

  // --- menu and switches ----------------------------------------------------
  void ClickBtnMenu();
  // The off marks show exactly when the switch is off.
  void SetBackMusic(bool on);
  void SetSound(bool on);
  void ClickBackMusic();
  void ClickYinXiao();
  void RaVozAvMoreGame(eng::Ref* sender, eng::ui::TouchEventType type);
  // The device back key.
  void onKeyReleased(eng::KeyCode key, eng::Event* event);

  // --- hosted panels (game/panels/panel_hosting.h) ---------------------------
  // Shows a hosted panel with the pop-in, closing or toggling the menu as its
  // row says; nothing when the panel is not hosted.
  void openPanel(MapPanel panel, const MapPanelRequest& request = {});
  // A stage up to the current one (below a blocking door) opens its level
  // start panel; any other number opens nothing.
  void OpenGuanKaPanel(int stage);
  void OpenNengLiangBuChongPanel() override;
  void OpenShanDianPanel();
  // Closes the shop list; the stamina refill panel below shows what was bought.
  void CloseShanDianPanel();
  void OpenBuyDaoJuPanel(const std::string& item) override;
  void OpenBuyDaoNoMoney() override;
  void OpenChaoZhiLiBaoPanel();
  void OpenMyBackPackgePanel();
  void OpenDaoJuShuoMing(bool fromLevelStart);
  void OpenSignInPanel();
  // Shows the first `count` rewards, already credited.
  void OpenSignGetIteamInPanel(int count, const std::vector<IteamData>& items) override;
  void OpenDayTaskPanel();
  void ClickBtnStarExchange();
  void OpenMagicDoorPanel();
  void OpenSetPanel();
  void OpenHelpPanel();
  void OpenAboutUsPanel();
  void OpenFeedBackPanel();
  void CloseFeedBackPanel();

  // --- the novice-task tutorial ---------------------------------------------
  // The map's tutorial layer, once the panels are made; null before.
  KLGameTeach* getTeachLayer() const { return teach; }
  // Shows the tutorial layer and starts the daily-task tutorial on it.
  void OpenXinShouTaskTeach();

  // --- header, countdowns and fly-ins ---------------------------------------
  void InitMapScene(float dt);
  // Diamonds, gold and stamina as stored (less what is still flying in).
  void SetHuoBi() override;
  // Stamina brought up to date from the clock, and its countdown shown.
  void SetTiLi();
  void SetAddTiLiTimeCountDown(float dt);
  // Spends stamina on the map: stored at once, then shown.
  void ReduceTiLi(int amount);
  // Stores a change of stamina (clamped to the bar); SetTiLi or SetHuoBi then shows it.
  void SetCurTiLi(int amount);
  void CheckNewTask();
  void TaskSurplusCountDown(float dt);
  // Seconds from now to the next midnight.
  static int GetTaskSurplusCountDownTime() { return kldata::secondsToMidnight(); }
  void SetStarExchangeLabel() override;
  void SetMainUIBtnAct() override;
  // Currencies already stored by the caller fly from the middle to the
  // header, which counts them in as they land.
  void SetGameOverGetIteam(int count, const std::vector<IteamData>& items) override;
  // An item already stored by the caller flies to the menu button.
  void SetGetDaoJuIteam(const IteamData& item) override;
  // An amount of that currency is still on its way to the header.
  bool isFlyingIn(const std::string& id) const override;
  // The level start: 5 stamina and the level start panel's chosen items paid at once, shown
  // flying out, then the game.
  void startGame(eng::Ref* sender, eng::ui::TouchEventType type);
  // The level start panel's start button, once its stamina and gold are there.
  void startStage() override { startGame(nullptr, eng::ui::TouchEventType::ENDED); }

  // Presentation of freshly loaded layouts (game/panels/panel_widgets.h): the
  // pressed zoom of every button below the node, the glow, outline and shadow
  // of a text label, and that style on every text below the node except
  // inside the scrolling map.
  static void SetBtnPressAnimation(eng::Node* node) { klpanels::SetBtnPressAnimation(node); }
  static void AddFontShow(eng::Node* node) { klpanels::AddFontShow(node); }
  static void SetTextShow(eng::Node* node) { klpanels::SetTextShow(node); }

 private:
  // Build steps.
  void SetNearMaxLevelData();
  void SetFarMaxLevelData(float dt);
  void SetMaxLevelInScreenCenter(float dt);
  void SetOtherLayer(float dt);
  void SetCanClickBtn(float dt);

  // Markers, guide and ring.
  eng::Node* marker(int stage) const;
  void fillMarker(int stage, bool near);
  void setMarkerOpen(int stage, bool open);
  void placeGuide(int stage);
  void SetPuNodePosAndRotate(bool walking);
  void SetMoveToNextLevel(float dt);
  void CallBackPlayFeiDieAni();
  void GoToNextLevelWaitTime(float dt);
  // The highest stage to play: the current one (at most the last), or the
  // one in front of a blocking door.
  int playableStage() const;
  // Which door blocks, from the store and the clock; a door whose wait ran
  // out is recorded as passed.
  void readDoor();
  void CheckMagicDoorTime(float dt);
  // The daily-task tutorial holds the map.
  bool isNoviceTaskTeachRunning() const;
  // A hosted panel shows its layout.
  bool isPanelShown(MapPanel panel) const;

  // Clouds, which keep off the current marker.
  void AddYunImage();
  void CallBackYunMoveAni(eng::Node* cloud);
  float cloudXClearOfCurrentMarker(const eng::Node* cloud, float x) const;

  // Fly-ins and the stage start; a currency is 0 stamina, 1 diamonds, 2 gold.
  enum Currency { kStamina, kDiamonds, kGold, kCurrencyCount };
  void playCurrencyFlyIn(const std::vector<IteamData>& items, bool stageStart);
  void CallBackGetIteamAni(eng::Node* icon, int currency, int count, bool stageStart);
  void AddHuoAni(int currency, int count, bool stageStart);
  void CallBackGetIteamMenuAni();
  void CallBackStartGame();
  // The level start panel's three item choices: +3 moves, same colour, hammer.
  std::array<bool, 3> levelStartChoices() const;
  void showStamina();

  int curLevel = 1;
  eng::Node* mainUi = nullptr;
  eng::Node* mainMap = nullptr;
  eng::ui::ScrollView* mapScroll = nullptr;
  eng::Node* levelNodes = nullptr;
  eng::Node* ring = nullptr;
  eng::Node* guide = nullptr;
  eng::Node* menuNode = nullptr;  // "ProjectNode_3"
  eng::Node* buttons = nullptr;   // "ProjectNode_5"
  eng::RefPtr<eng::ui::Timeline> menuTimeline;
  eng::Node* header = nullptr;
  std::array<eng::Node*, kMapPanelCount> panels{};
  KLGameTeach* teach = nullptr;  // hidden until a tutorial runs on the map
  // The daily-task tutorial is due on this map: clicks stay blocked until it ends.
  bool noviceTaskTeach = false;

  // -1 idle, 0 walk without a panel, 1 open a panel when the walk ends.
  int openPanelAfterMove = -1;
  int doorIndex = -1;  // the door blocking the next stage, or -1
  bool menuOpen = false;
  // The stage start is decided: nothing else may start or open.
  bool leaving = false;

  int shownStamina = kStaminaCap;
  kldata::StaminaRegen staminaRegen;  // the header's count to the next point
  eng::ui::Text* countdownText = nullptr;
  int taskDay = -1;  // day of the year the task countdown runs for
  eng::Node* taskTimeFrame = nullptr;
  eng::ui::Text* taskTimeText = nullptr;
  // Amounts stored but still flying in: the header shows them when they land.
  std::array<int, kCurrencyCount> flyingIn{};
};
