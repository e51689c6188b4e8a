// The end of a stage: the win's celebration, bonus time and win panel, the loss and its fail
// panels, the timed stages' clock and the 3-2-1 after a pause, the reshuffle notice.
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/ui/text_bmfont.h"
#include "game/board/board_visuals.h"
#include "game/board/kl_game_layer.h"
#include "game/data/game_constants.h"
#include "game/data/game_switches.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_play_music.h"
#include "game/play/kl_buy_game_prop_panel.h"
#include "game/play/kl_game_end_panel.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_stop_panel.h"
#include "game/play/kl_game_teach.h"
#include "game/play/kl_layout_play.h"
#include "game/play/stage_time_table.h"

namespace {

constexpr const char* kClock = "GameEndCountdown";
constexpr const char* kResume = "SetDaoJiShi";
constexpr const char* kSettle = "decideTimedStage";
constexpr const char* kFailPanel = "WaitOpenFailPanel";
constexpr float kCelebrationY = 525;
// Where the bonus streaks start, beside the moves label (in the HUD's space).
const eng::Vec2 kStreakFrom(-206, 270.5f);

eng::Vec2 celebrationAt() {
  return eng::Vec2(eng::Director::getInstance()->getVisibleSize().width / 2, kCelebrationY);
}

}  // namespace

// --- the win ---------------------------------------------------------------------------------

// The board has the targets done: the stage is won for good. The HUD goes still until the
// end panel opens, so that nothing can leave a won stage before it is stored.
void KLGameScenePanelManger::onTargetsDone() {
  if (m_Won || m_Left) return;
  m_Won = true;
  m_StageDecided = true;
  unschedule(kFailPanel);
  closeOpenPanels();
  cancelItem();
  if (KLGameTeach* teach = KLGameTeach::Instance) teach->finish();
  kldata::CanClickBtn = false;
  CreatPuNode(PuCheer);
  scheduleOnce([this](float) { GameSuccPlayAni(); }, 1.0f, "GameSuccPlayAni");
}

void KLGameScenePanelManger::storeResult() {
  if (!m_Result) m_Result = storeWin(m_Stage, m_GameLayer->getTotolScore(), m_GameLayer->getStageScore());
}

void KLGameScenePanelManger::GameSuccPlayAni() {
  KLLayoutPlay banner = playLayout("GameCsd/Node_shengli.csb", 0, 135, false);
  banner.node->setPosition(celebrationAt());
  addChild(banner.node, 20);
  KLPlayMusic::playEffect(C_EFFECT_GAMEWIN);
  // A timed stage has no bonus time: its panel follows the celebration.
  const bool timed = isTimedStage(m_Stage);
  const float shown = timed ? 2.5f : 2.2f;
  banner.node->runAction(eng::Sequence::create(eng::DelayTime::create(shown), eng::RemoveSelf::create()));
  if (timed)
    scheduleOnce([this](float) { WaitOpenGameEndPanel(); }, shown, "WaitOpenGameEndPanel");
  else
    scheduleOnce([this](float) { PlayFengKuangAni(); }, shown, "PlayFengKuangAni");
}

void KLGameScenePanelManger::PlayFengKuangAni() {
  if (m_GameLayer->getMoveCount() < 1) {
    StartShowTime();
    return;
  }
  KLLayoutPlay banner = playLayout("GameCsd/Node_Fengkuangshike.csb", 0, 120, false);
  banner.node->setPosition(celebrationAt());
  addChild(banner.node, 20);
  banner.node->runAction(eng::Sequence::create(eng::DelayTime::create(2.2f), eng::CallFunc::create([this] {
                                                 StartShowTime();
                                               }),
                                               eng::RemoveSelf::create()));
}

void KLGameScenePanelManger::StartShowTime() { m_GameLayer->makeShowTime(); }

// One remaining move flies from the moves label to a piece, which turns special.
void KLGameScenePanelManger::CreateShowTimeAni(int index, float delay, eng::Vec2 target) {
  eng::Node* streak = createStreak(0.6f, 0.6f, 35, eng::Color3B{255, 255, 255});
  streak->setPosition(kStreakFrom);
  MainNode->addChild(streak, 2, index);
  const eng::Vec2 to = MainNode->convertToNodeSpace(m_GameLayer->convertToWorldSpace(target));
  streak->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveTo::create(0.6f, to),
                                          eng::CallFuncN::create([](eng::Node* n) {
                                            m_GameLayer->showTimeCallback(n->getTag());
                                          }),
                                          eng::DelayTime::create(0.6f), eng::RemoveSelf::create()));
}

void KLGameScenePanelManger::WaitOpenGameEndPanel() {
  kldata::CanClickBtn = true;
  closeOpenPanels();
  if (m_Result) KLBaseDataCenter::SetOpenPanelAct(KLGameEndPanel::Instance->OpenGameEndPanel(*m_Result));
}

// --- the loss and the end panels ---------------------------------------------------------------

void KLGameScenePanelManger::WaitOpenFailPanel() { OpenGameEndPanel(false, 0, 0); }

void KLGameScenePanelManger::OpenGameEndPanel(bool won, int score, int threeStarScore) {
  closeOpenPanels();
  KLBaseDataCenter::SetOpenPanelAct(KLGameEndPanel::Instance->OpenGameEndPanel(won, score, threeStarScore));
}

void KLGameScenePanelManger::OpenShiBai2Panel() {
  closeOpenPanels();
  std::array<int, kTargetCount> left{};
  for (int i = 0; i < kTargetCount; ++i) left[i] = m_GameLayer->getNeedToRemoveSprite(i);
  KLBaseDataCenter::SetOpenPanelAct(KLGameEndPanel::Instance->OpenShiBai2Panel(m_TargetStart.data(), left.data()));
}

// A decided stage shows no pause or purchase panel under its end panel.
void KLGameScenePanelManger::closeOpenPanels() {
  if (KLGameStopPanel* pause = KLGameStopPanel::Instance) pause->dismiss();
  if (KLBuyGamePropPanel* purchase = KLBuyGamePropPanel::Instance) purchase->dismiss();
}

// --- the pause -------------------------------------------------------------------------------

void KLGameScenePanelManger::StopGame() {
  if (m_Left) return;
  KLBaseDataCenter::SetOpenPanelAct(KLGameStopPanel::Instance->OpenGameStopPanel());
  stopClock();
}

void KLGameScenePanelManger::RunGame() {
  if (!m_ClockStopped || m_StageDecided || m_Left) return;
  m_ClockStopped = false;
  m_ResumeCount = 3;
  kldata::CanClickBtn = false;
  m_GameLayer->setGameOver(true);
  SetDaoJiShi();
  schedule([this](float) { SetDaoJiShi(); }, 1.0f, kResume);
}

// 3, 2, 1, 0 a second apart, then the clock runs on; drawn in the digits of the moves and
// the clock.
void KLGameScenePanelManger::SetDaoJiShi() {
  auto* number = eng::ui::TextBMFont::create(std::to_string(m_ResumeCount), "ttf/shuzi_0.fnt");
  number->setScale(2.5f);
  number->setPosition(240, 600);
  addChild(number, 20);
  number->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.3f), eng::FadeOut::create(0.2f),
                                          eng::RemoveSelf::create()));
  if (--m_ResumeCount >= 0) return;
  unschedule(kResume);
  m_GameLayer->setGameOver(false);
  kldata::CanClickBtn = true;
  StartGameCountDown();
}

// --- the timed stages' clock ---------------------------------------------------------------------

void KLGameScenePanelManger::StartGameCountDown() {
  if (!isTimedStage(m_Stage) || m_StageDecided || m_Left) return;
  schedule([this](float) { GameEndCountdown(); }, 1.0f, kClock);
}

bool KLGameScenePanelManger::isClockRunning() const { return isScheduled(kClock); }

// A pause or the purchase panel stops a running clock; it resumes when they close.
void KLGameScenePanelManger::stopClock() {
  if (!isClockRunning()) return;
  unschedule(kClock);
  m_ClockStopped = true;
}

void KLGameScenePanelManger::GameEndCountdown() {
  if (m_TimeLeft > 0) {
    --m_TimeLeft;
    showClock();
    return;
  }
  // Time is up: input stops, the board finishes what it is doing, then the stage is decided.
  m_TimeLeft = 0;
  unschedule(kClock);
  m_GameLayer->setGameOver(true);
  m_StageDecided = true;
  m_WatchEnd = false;
  kldata::CanClickBtn = false;
  closeOpenPanels();
  cancelItem();
  schedule(
      [this](float) {
        if (!m_GameLayer->isSettled()) return;
        unschedule(kSettle);
        decideTimedStage();
      },
      kSettle);
}

void KLGameScenePanelManger::decideTimedStage() {
  bool done = true;
  for (eng::Node* counter : m_TargetNode->getChildren())
    done = done && m_GameLayer->getNeedToRemoveSprite(counter->getTag()) <= 0;
  if (!done) {
    kldata::CanClickBtn = true;
    OpenShiBai2Panel();
    return;
  }
  m_Won = true;
  storeResult();
  CreatPuNode(PuCheer);
  scheduleOnce([this](float) { GameSuccPlayAni(); }, 0.3f, "GameSuccPlayAni");
}

// --- the reshuffle -----------------------------------------------------------------------------

void KLGameScenePanelManger::PlayShuaXinAni() {
  eng::Sprite* notice = eng::Sprite::createWithSpriteFrameName("P_game_chongxinbuju.png");
  notice->setScale(0);
  notice->setName("ShuaXinText");
  MainNode->addChild(notice, 10);
  notice->runAction(eng::Sequence::create(
      eng::ScaleTo::create(0.3f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f), eng::DelayTime::create(0.5f),
      eng::ScaleTo::create(0.3f, 0.1f), eng::CallFunc::create([] { m_GameLayer->matrixRebuliding(); }),
      eng::RemoveSelf::create()));
}
