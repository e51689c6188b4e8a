// The controller's life: the HUD built, the panels made, the board bound and started, the
// frame's polling, and leaving or restarting the stage.
#include "game/play/kl_game_scene_panel_manger.h"

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener.h"
#include "engine/core/ref.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_bmfont.h"
#include "game/board/board_visuals.h"
#include "game/board/kl_game_layer.h"
#include "game/data/game_constants.h"
#include "game/data/game_switches.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/data/stamina_regen.h"
#include "game/panels/kl_buy_dao_ju_panel.h"
#include "game/panels/kl_buy_dao_no_money.h"
#include "game/panels/kl_buy_succ_panel.h"
#include "game/panels/kl_neng_liang_bu_chong.h"
#include "game/panels/kl_open_dao_ju_shuo_ming_panel.h"
#include "game/panels/kl_open_guan_ka_panel.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/kl_sign_in_get_iteam_panel.h"
#include "game/panels/panel_widgets.h"
#include "game/play/kl_buy_game_prop_panel.h"
#include "game/play/kl_game_end_panel.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_show_traget.h"
#include "game/play/kl_game_stop_panel.h"
#include "game/play/kl_game_teach.h"
#include "game/play/map_return.h"
#include "game/play/stage_time_table.h"

KLGameScenePanelManger* KLGameScenePanelManger::Instance = nullptr;
KLGameLayer* KLGameScenePanelManger::m_GameLayer = nullptr;
eng::Node* KLGameScenePanelManger::MainNode = nullptr;
std::string KLGameScenePanelManger::m_UseItemName;
bool KLGameScenePanelManger::isCurLevelGameTeach = false;

namespace {

// The constant exists so that the installation runs during static initialisation. The lambda reads
// Instance on each call, so the host follows a restart to the new controller and is null when none
// is live.
const bool kHostsPanels =
    KLPanelHost::install(KLPanelHost::Scene::Game, []() -> KLPanelHost* { return KLGameScenePanelManger::Instance; });

const bool kStaticsReset = eng::runtime::onReset([] {
  KLGameScenePanelManger::Instance = nullptr;
  KLGameScenePanelManger::m_GameLayer = nullptr;
  KLGameScenePanelManger::MainNode = nullptr;
  KLGameScenePanelManger::m_UseItemName.clear();
  KLGameScenePanelManger::isCurLevelGameTeach = false;
});

constexpr const char* kHudLayout = "GameCsd/MainUI_Youxijiemian.csb";

// The in-game panels, made once per scene and kept; a panel still to come is one more line.
struct PanelSlot {
  eng::Node* (*create)();
  int z;
};
template <class P>
eng::Node* make() {
  return P::create();
}
// The second figure is the z order among the controller's children: the level start panel at 9
// opens over the end panel at 8, and the purchase success panel at 12 lies over the other panels.
// The tutorial, at kTeachZ, lies over them all.
constexpr PanelSlot kPanels[] = {
    {make<KLGameShowTraget>, 6},
    {make<KLOpenDaoJuShuoMingPanel>, 10},
    {make<KLGameStopPanel>, 7},
    {make<KLGameEndPanel>, 8},
    {make<KLOpenGuanKaPanel>, 9},
    {make<KLNengLiangBuChong>, 10},
    {make<KLBuyDaoJuPanel>, 10},
    {make<KLBuyGamePropPanel>, 10},
    {make<KLBuyDaoNoMoney>, 11},
    {make<KLBuySuccPanel>, 12},
};
constexpr int kTeachZ = 100;

// The item given twice on the stage of its tutorial to a player who owns none.
struct TeachItem {
  int stage;
  const char* item;
};
constexpr TeachItem kTeachItems[] = {{14, "DaoJu_Hammer"}, {16, "CrossBomb"}, {17, "Lollipop"}};
constexpr int kTeachItemGift = 2;

// The tutorial a stage opens with; the per-stage one where no kind has the stage.
GameTeachState teachKindOf(int stage) {
  static constexpr struct {
    int stage;
    GameTeachState kind;
  } kKinds[] = {{14, GameTeachTieChui}, {16, GameTeachZhaDan}, {17, GameTeachMoFaBang},
                {56, GameTeachHeiDong}, {71, GameTeachSuo},    {89, GameTeachJiQi}};
  // Only an exact stage number matches: 56 gives GameTeachHeiDong, while 57 falls through to
  // GameTeachLevel.
  for (const auto& k : kKinds)
    if (k.stage == stage) return k.kind;
  return GameTeachLevel;
}

}  // namespace

KLGameScenePanelManger* KLGameScenePanelManger::create() { return eng::createWithInit<KLGameScenePanelManger>(); }

KLGameScenePanelManger::~KLGameScenePanelManger() {
  // Left already, or a restart's new controller owns the statics.
  if (Instance != this) return;
  Instance = nullptr;
  m_GameLayer = nullptr;
  MainNode = nullptr;
}

bool KLGameScenePanelManger::init() {
  if (!Layer::init()) return false;
  // Takes over the statics. On a restart the old controller has already released them in leave(),
  // and its destructor, if it runs later, finds another Instance and leaves them alone.
  Instance = this;
  m_Stage = KLBaseDataCenter::StageNum;
  // The HUD's slots and locks come from the board's atlas.
  loadBoardFrames();
  MainNode = eng::ui::LayoutLoader::createNode(kHudLayout);
  // An empty node stands in for a layout that fails to load, so the target node and the rest of
  // the HUD still have a parent. Lookups by name can then find nothing, which is why their results
  // are tested before use.
  if (!MainNode) MainNode = eng::Node::create();
  addChild(MainNode);
  MainNode->setPosition(240, 427);
  if (auto* stage = eng::ui::seekNodeByName<eng::ui::TextBMFont>(MainNode, "Font_CurStage"))
    stage->setString(std::to_string(m_Stage));
  klpanels::SetBtnPressAnimation(MainNode);
  lookUpHud();
  m_UseItemName.clear();

  isCurLevelGameTeach = KLBaseDataCenter::getLevelIsTeach(m_Stage);
  // All three tests must hold: on stage 14, with its tutorial due and no hammer in stock, two
  // hammers are stored; a player who owns one gets nothing. This happens before setGameLayer
  // builds the item bar.
  for (const TeachItem& gift : kTeachItems)
    if (gift.stage == m_Stage && isCurLevelGameTeach && KLBaseDataCenter::getDaoJuNum(gift.item) < 1)
      KLBaseDataCenter::SaveDaoJu(gift.item, kTeachItemGift, true);
  // The HUD waits for the tutorial to let it go.
  kldata::CanClickBtn = !isCurLevelGameTeach;
  m_StageDecided = false;

  m_TargetNode = eng::Node::create();
  MainNode->addChild(m_TargetNode, 100);
  createPanels();

  if (isTimedStage(m_Stage)) {
    m_TimeLeft = stageTimeLimit(m_Stage);
    for (const char* name : {"GameStep1", "GameStep2", "Image_595_Copy"})
      if (eng::Node* node = MainNode->getChildByName(name)) node->setVisible(false);
    showClock();
  } else {
    // A stage played by moves has no clock, and getTimeLeft reports -10 for it.
    m_TimeLeft = -10;
    if (m_TimeLabel) m_TimeLabel->setVisible(false);
  }
  auto* keys = eng::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Escape || key == eng::KeyCode::Backspace) onBackKey();
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

// The back key pauses the stage, and closes the pause panel again. It does nothing while the
// HUD's buttons do nothing: under a tutorial step, another panel, the intro, the 3-2-1 and from
// the stage's decision to its end panel.
void KLGameScenePanelManger::onBackKey() {
  if (m_Left || m_StageDecided || !kldata::CanClickBtn) return;
  // The pause panel is handled before the loop below because it is a child of this layer too. The
  // loop returns on any shown panel, so the key could otherwise never close the pause panel.
  KLGameStopPanel* pause = KLGameStopPanel::Instance;
  if (pause && pause->isShown()) {
    KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
    pause->CloseGameStopPanel();
    return;
  }
  // The cast passes over children that are not panels, such as the HUD node. The tutorial has its
  // own test after the loop, since it counts as busy by isActive() and not by being shown.
  for (eng::Node* child : getChildren())
    if (auto* panel = dynamic_cast<KLBasePanel*>(child); panel && panel->isShown()) return;
  if (KLGameTeach::Instance && KLGameTeach::Instance->isActive()) return;
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  StopGame();
}

void KLGameScenePanelManger::createPanels() {
  for (const PanelSlot& slot : kPanels) {
    eng::Node* panel = slot.create();
    panel->setPosition(0, 0);
    addChild(panel, slot.z);
  }
  addChild(KLGameTeach::create(), kTeachZ);
}

KLBoardHooks KLGameScenePanelManger::boardHooks() {
  // The first three hooks use only statics, but the others capture this controller. The board must
  // not call them once the controller is gone, so leave() replaces the whole set with an empty
  // one.
  KLBoardHooks hooks;
  hooks.isCurLevelGameTeach = [] { return isCurLevelGameTeach; };
  hooks.getCanMovePos = [] { return KLGameTeach::GetCanMovePos(); };
  hooks.gotoNextGameTeachBtn = [] { KLGameTeach::GotoNextGameTeachBtn(TeachEvent::GuidedSwap); };
  hooks.playShuaXinAni = [this] { PlayShuaXinAni(); };
  hooks.doItemUseAction = [this] { doItemUseAction(); };
  hooks.showTimeBegins = [this] { onTargetsDone(); };
  hooks.createShowTimeAni = [this](int cell, float delay, eng::Vec2 at) { CreateShowTimeAni(cell, delay, at); };
  return hooks;
}

void KLGameScenePanelManger::setGameLayer(KLGameLayer* board, int stage) {
  m_GameLayer = board;
  m_Stage = stage;
  if (KLBaseDataCenter::getMusicSwitch()) KLPlayMusic::playMusic(C_MUSIC_GAME);
  // Copies the counts as they stand at the start, before any play can change what the board
  // reports.
  for (int i = 0; i < kTargetCount; ++i) m_TargetStart[i] = board->getNeedToRemoveSprite(i);
  m_TargetNode->setPosition(0, 0);
  createItemPanel();
  m_ActualScore = m_ShownScore = 0;
  m_StarsShown = 0;
  m_ThreeStarScore = board->getStageScore();
  m_TargetSlot = 0;
  // The intro panel gets its board before it is opened. Its static Instance comes from
  // createPanels, so init must have finished by now.
  KLGameShowTraget::Instance->setGameLayer(board, stage);
  OpenGameShowTragetPanel();
  // Polling starts only here, once the board is bound and the scores are set. A stage whose board
  // failed to load never gets this far.
  scheduleUpdate();
  m_LastMoves = board->getMoveCount();
  showMoves(m_LastMoves);
  CreatPuNode(PuIdle);
}

void KLGameScenePanelManger::update(float) {
  if (!m_GameLayer) return;
  updateGuide();
  SetRemoveTargetNum();
  SetGameReduceGameStep();
  GetActualSore();
  SetScoreLoadingBar();
}

// --- the panels it shares with the map ------------------------------------------------------

void KLGameScenePanelManger::OpenGuanKaPanel(int stage) {
  if (KLOpenGuanKaPanel* panel = KLOpenGuanKaPanel::Instance)
    KLBaseDataCenter::SetOpenPanelAct(panel->OpenGuanKaPanel(stage));
}

void KLGameScenePanelManger::OpenNengLiangBuChongPanel() {
  if (KLNengLiangBuChong* panel = KLNengLiangBuChong::Instance)
    KLBaseDataCenter::SetOpenPanelAct(panel->OpenNengLiangBuChongPanel());
}

void KLGameScenePanelManger::OpenBuyDaoJuPanel(const std::string& item) {
  if (KLBuyDaoJuPanel* panel = KLBuyDaoJuPanel::Instance)
    KLBaseDataCenter::SetOpenPanelAct(panel->OpenBuyDaoJuPanel(item));
}

void KLGameScenePanelManger::OpenBuyDaoNoMoney() {
  if (KLBuyDaoNoMoney* panel = KLBuyDaoNoMoney::Instance)
    KLBaseDataCenter::SetOpenPanelAct(panel->OpenNoMoneyBuyDaoJuPanel());
}

// A win panel opened by hand shows a win whose rewards are not in the store yet.
void KLGameScenePanelManger::storeShownWin() {
  KLGameEndPanel* end = KLGameEndPanel::Instance;
  // A result already marked as granted was stored with the win and must not be credited again. The
  // flag does the same for repeated calls: closing the level start panel after an earlier call
  // here adds nothing more.
  if (m_ShownWinStored || !end || !end->isWon() || end->getResult().granted) return;
  m_ShownWinStored = true;
  kldata::OneFlush together;
  KLSignInGetIteamPanel::CreditIteams(rewardsOf(end->getResult()));
}

void KLGameScenePanelManger::startStage() {
  const KLOpenGuanKaPanel* panel = KLOpenGuanKaPanel::Instance;
  if (!panel) return;
  // Held as a copy, because the panel is removed with the old scene and the choices are needed
  // after that.
  const std::array<bool, KLOpenGuanKaPanel::kSlotCount> choices = panel->getChoices();
  {
    // The inner block ends the grouping of the stamina and item payments before the restart begins
    // building a new scene.
    kldata::OneFlush together;
    kldata::spendStamina(kStageStaminaCost);
    panel->payChoices();
  }
  // The panel goes with this scene.
  ReStartGame(nullptr, 2);
  // Instance is read again because the restart has made a new controller; from here on only locals
  // and statics are used. The arguments are not in slot order: slot 0 is the three extra steps,
  // slot 1 the same-colour item and slot 2 the hammer. Choices of true, false, true therefore give
  // the steps and the hammer.
  if (KLGameScenePanelManger* next = Instance) next->SetIsUseIteam(choices[0], choices[2], choices[1]);
}

void KLGameScenePanelManger::leaveLevelStart() {
  const KLGameStopPanel* pause = KLGameStopPanel::Instance;
  if (pause && pause->hasLayout()) return;
  KLGameEndPanel* end = KLGameEndPanel::Instance;
  const bool won = end && end->isWon();
  // The count and the items are copied before the panel is closed and the scene torn down, as
  // leaving removes the end panel. After a loss the map is given zero and an empty list.
  const int count = won ? end->getRewardCount() : 0;
  const std::vector<IteamData> items = won ? rewardsOf(end->getResult()) : std::vector<IteamData>();
  storeShownWin();
  if (end) end->CloseGameEndPanel();
  GameOverBackToMainUI();
  // The map is looked up only now, since leaving is what creates the new one. It can still be
  // null.
  if (KLPanelHost* map = klplay::liveMap()) map->SetGameOverGetIteam(count, items);
}

// --- the intro and the start of play ------------------------------------------------------

void KLGameScenePanelManger::CheckIsOpenGameTeach() {
  if (isCurLevelGameTeach) {
    KLGameTeach* teach = KLGameTeach::Instance;
    // The tutorial must know the board before it starts. On a tutorial stage this path does not
    // call SetUseDaoJu.
    teach->SetGameLayer(m_GameLayer);
    teach->StartGameTeach(teachKindOf(m_Stage));
  } else {
    SetUseDaoJu();
  }
}

// --- leaving ---------------------------------------------------------------------------------

// Ends everything of this stage that could still act: timers, the board's hooks and its
// loop, the panels and the HUD. False when the stage was left already.
bool KLGameScenePanelManger::leave() {
  if (m_Left) return false;
  // Set before the teardown, so a second call returns false at once. Both ways out depend on that
  // result to replace the scene only once.
  m_Left = true;
  unscheduleAllCallbacks();
  if (m_GameLayer) {
    // Cuts the board's calls into this controller before the children go, because the hooks reach
    // the panels and nodes removed below.
    m_GameLayer->setHooks({});
    m_GameLayer->pause();
  }
  removeAllChildren();
  // These nodes and timelines belonged to the children just removed, so the pointers are cleared
  // before anything can use them.
  m_TargetNode = nullptr;
  m_ItemParticle = nullptr;
  m_ItemAction = nullptr;
  m_PuNode = nullptr;
  m_PuAction = nullptr;
  // The statics are released only while they are still this controller's; otherwise a newer
  // controller would lose its board and HUD.
  if (Instance == this) {
    Instance = nullptr;
    m_GameLayer = nullptr;
    MainNode = nullptr;
    m_UseItemName.clear();
    isCurLevelGameTeach = false;
    KLGameShowTraget::m_GameLayer = nullptr;
  }
  KLPlayMusic::stopMusic();
  return true;
}

void KLGameScenePanelManger::GameOverBackToMainUI() {
  if (leave()) eng::Director::getInstance()->replaceScene(klplay::newMapScene());
}

void KLGameScenePanelManger::ReStartGame(eng::Ref*, int event) {
  // leave() stands last because it tears the stage down. An event of 0, or a touch while buttons
  // are off, stops at an earlier test and leaves the stage running.
  if (event != 2 || !kldata::CanClickBtn || !leave()) return;
  kldata::CanClickBtn = false;
  // StageNum is unchanged, so the same stage is built again. The new controller's init sets
  // CanClickBtn anew, according to whether a tutorial is due.
  eng::Director::getInstance()->replaceScene(KLGameScene::createScene());
}

void KLGameScenePanelManger::GameSuccBackToMainUI(int tag) {
  const bool first = tag == KLGameEndPanel::kNextLevelTag;
  // Tag 101 turns on all three: the guide walks, the start panel opens and the prompt is placed.
  // With tag 102 all are off and the map only receives the rewards. CloseWonStage lies between the
  // two, with the walk and the prompt but no start panel.
  backToMapAfterWin(first, first, first);
}

void KLGameScenePanelManger::CloseWonStage() { backToMapAfterWin(true, false, true); }

// The rewards were stored with the win; the map only shows them arriving.
void KLGameScenePanelManger::backToMapAfterWin(bool walk, bool openPanel, bool prompt) {
  KLGameEndPanel* panel = KLGameEndPanel::Instance;
  const int count = panel ? panel->getRewardCount() : 0;
  const std::vector<IteamData> items = panel ? rewardsOf(panel->getResult()) : std::vector<IteamData>();
  if (panel) panel->CloseGameEndPanel();
  // A stage already left has handed its rewards to the map. Without this return, a second call
  // could show them arriving again and move the guide once more.
  if (m_Left) return;
  GameOverBackToMainUI();
  // Leaving has to come first, as it builds the map that liveMap() then finds. The rewards and
  // count were copied above because the end panel is gone by now.
  if (KLPanelHost* map = klplay::liveMap()) {
    map->SetGameOverGetIteam(count, items);
    map->SetGameLevelMarkImageMoveToNextLevel(walk, openPanel);
    if (prompt) map->SetLevelPrometPos();
  }
}
