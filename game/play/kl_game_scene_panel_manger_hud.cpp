// The HUD the controller keeps up to date from the board: target counters and their
// pictures, the moves or the clock, the score bar with its stars, and the guide.
#include <cstdio>

#include "engine/core/actions.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/timeline.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/stored_int.h"
#include "game/panels/kl_stage_targets.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_show_traget.h"
#include "game/play/kl_layout_play.h"
#include "game/play/stage_time_table.h"

using eng::ui::seekNodeByName;

namespace {

constexpr const char* kCounterLayout = "GameCsd/Node_GameRemoveTarget.csb";
constexpr const char* kStarLayout = "GameCsd/Node_StarAnimation.csb";
constexpr const char* kFull = "Full";
constexpr const char* kHalf = "Half";
constexpr const char* kZero = "Zero";
constexpr float kStarScale = 0.3f;

// The guide's animations by state: layout and last frame (idle loops).
struct GuidePlay {
  const char* layout;
  int lastFrame;
};
GuidePlay guidePlay(PuState state) {
  switch (state) {
    case PuCheer: return {"GameCsd/Donghua_renwu_deyi.csb", 60};
    case PuLookAround: return {"GameCsd/Donghua_renwu_zhuantou.csb", 110};
    default: return {"GameCsd/Donghua_renwu_daiji.csb", 120};
  }
}
const eng::Vec2 kGuideAt(134.17f, 299.17f);

// The score the bar moves by in one frame, by how far behind it is.
int scoreStep(int gap) {
  if (gap <= 5) return 1;
  if (gap <= 10) return 2;
  if (gap <= 20) return 3;
  if (gap <= 50) return 5;
  if (gap <= 100) return 15;
  return 30;
}

}  // namespace

void KLGameScenePanelManger::lookUpHud() {
  m_StepTens = seekNodeByName<eng::ui::TextBMFont>(MainNode, "GameStep1");
  m_StepUnits = seekNodeByName<eng::ui::TextBMFont>(MainNode, "GameStep2");
  m_TimeLabel = seekNodeByName<eng::ui::TextBMFont>(MainNode, "daojishi");
  m_ScoreBar = seekNodeByName<eng::ui::LoadingBar>(MainNode, "LoadingBar_3");
  if (m_ScoreBar) m_ScoreBar->setPercent(0);
  m_ActualScore = m_ShownScore = m_ThreeStarScore = 0;
  m_WatchEnd = true;
  m_UseAddThreeStep = m_UseHammer = m_UseSameColour = false;
}

// --- target counters -----------------------------------------------------------------------

void KLGameScenePanelManger::OpenGameShowTragetPanel() {
  KLBaseDataCenter::SetOpenPanelAct(KLGameShowTraget::Instance->OpenGameShowTragetPanel());
  const int n = countTargets(m_TargetStart.data());
  m_TargetNode->removeAllChildren();
  for (int i = 0; i < kTargetCount; ++i)
    if (m_TargetStart[i] > 0) CreatRemoveTarget(i, n);
}

void KLGameScenePanelManger::CreatRemoveTarget(int image, int n) {
  eng::Node* counter = eng::ui::LayoutLoader::createNode(kCounterLayout);
  if (!counter) return;
  m_TargetNode->addChild(counter, 2, std::to_string(image));
  counter->setTag(image);
  if (eng::Node* picture = counter->getChildByName("TargetImage")) picture->setVisible(false);
  if (auto at = hudSlot(n, m_TargetSlot)) counter->setPosition(*at);
  ++m_TargetSlot;
}

// The first copy of a target has landed in its counter: the picture shows, a colour one as
// a half-eaten plate that fills up.
void KLGameScenePanelManger::SetShiWuAni(int target) {
  eng::Node* counter = m_TargetNode ? m_TargetNode->getChildByTag(target) : nullptr;
  auto* picture = counter ? counter->getChildByName<eng::ui::ImageView*>("TargetImage") : nullptr;
  if (!picture) return;
  using eng::ui::TextureResType;
  if (isMeteorTarget(target)) {
    picture->loadTexture(targetFrame(target, TargetPicture::Whole), TextureResType::PLIST);
    picture->setScale(0.5f);
    picture->setVisible(true);
    return;
  }
  picture->runAction(eng::Sequence::create(
      eng::DelayTime::create(0.2f), eng::CallFunc::create([picture, target] {
        picture->loadTexture(targetFrame(target, TargetPicture::Half), TextureResType::PLIST);
        picture->setVisible(true);
      }),
      eng::DelayTime::create(0.4f), eng::CallFunc::create([picture, target] {
        picture->loadTexture(targetFrame(target, TargetPicture::Full), TextureResType::PLIST);
        picture->setName(kFull);
      })));
}

// Each counter shows what the board has left; its picture moves on one stage a frame while
// it is behind: the full plate turns half eaten at half the start count, and goes at 0.
void KLGameScenePanelManger::SetRemoveTargetNum() {
  for (eng::Node* counter : m_TargetNode->getChildren()) {
    const int image = counter->getTag();
    auto* label = counter->getChildByName<eng::ui::TextBMFont*>("RemoveNum");
    if (!label) continue;
    const int before = kldata::leadingInt(label->getString());
    const int left = m_GameLayer->getNeedToRemoveSprite(image);
    label->setString(std::to_string(left));
    if (left < before && label->getNumberOfRunningActions() == 0) {
      eng::ScaleBy* pop = eng::ScaleBy::create(0, 1.2f);
      label->runAction(eng::Sequence::create(pop, eng::ScaleBy::create(0.2f, 1 / 1.2f)));
    }
    if (auto* full = counter->getChildByName<eng::ui::ImageView*>(kFull); full && left <= m_TargetStart[image] / 2) {
      full->setName(kHalf);
      full->loadTexture(targetFrame(image, TargetPicture::Half), eng::ui::TextureResType::PLIST);
    } else if (eng::Node* half = counter->getChildByName(kHalf); half && left <= 0) {
      half->setVisible(false);
      half->setName(kZero);
    }
    // A target done, of whatever kind, shows a tick on its plate.
    if (eng::Node* tick = counter->getChildByName("TargetDone")) tick->setVisible(left <= 0);
  }
  // The end of bonus time: the score is final and the win is stored at once.
  if (!isTimedStage(m_Stage) && m_Won && m_WatchEnd && m_GameLayer->getStageOver()) {
    m_WatchEnd = false;
    storeResult();
    scheduleOnce([this](float) { WaitOpenGameEndPanel(); }, 1.5f, "WaitOpenGameEndPanel");
  }
}

// --- moves ---------------------------------------------------------------------------------

void KLGameScenePanelManger::SetGameReduceGameStep() {
  if (isTimedStage(m_Stage) || !m_WatchEnd) return;
  int moves = m_GameLayer->getMoveCount();
  if (!m_Won && m_GameLayer->getGameOver()) {
    m_WatchEnd = false;
    m_StageDecided = true;
    scheduleOnce([this](float) { WaitOpenFailPanel(); }, 1.0f, "WaitOpenFailPanel");
    moves = 0;
  }
  showMoves(moves);
}

void KLGameScenePanelManger::showMoves(int moves) {
  if (m_StepUnits) m_StepUnits->setString(std::to_string(moves % 10));
  if (m_StepTens) m_StepTens->setString(std::to_string(moves / 10));
  if (moves == m_LastMoves) return;
  m_LastMoves = moves;
  KLBaseDataCenter::SetNodeShrinkAni(m_StepUnits);
  KLBaseDataCenter::SetNodeShrinkAni(m_StepTens);
}

// --- score bar and stars --------------------------------------------------------------------

void KLGameScenePanelManger::GetActualSore() { m_ActualScore = m_GameLayer->getTotolScore(); }

// The bar runs after the score; a star lights when the shown score passes its third of the
// three-star score, one a frame and in order, so a step past two thresholds lights both.
void KLGameScenePanelManger::SetScoreLoadingBar() {
  if (m_ShownScore < m_ActualScore) {
    m_ShownScore += scoreStep(m_ActualScore - m_ShownScore);
    const float percent = m_ThreeStarScore > 0 ? 100.0f * m_ShownScore / m_ThreeStarScore : 100.0f;
    if (m_ScoreBar) m_ScoreBar->setPercent(std::min(percent, 100.0f));
  }
  if (m_StarsShown >= 3 || KLBaseDataCenter::getStartNum(m_ShownScore, m_ThreeStarScore) <= m_StarsShown) return;
  ++m_StarsShown;
  eng::Node* place = MainNode->getChildByName("StarImage" + std::to_string(m_StarsShown));
  KLLayoutPlay star = playLayout(kStarLayout, 0, 20, false);
  star.node->setPosition(place ? place->getPosition() : eng::Vec2::ZERO);
  star.node->setScale(kStarScale);
  MainNode->addChild(star.node, 3);
}

// --- the clock -------------------------------------------------------------------------------

void KLGameScenePanelManger::showClock() {
  if (!m_TimeLabel) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", m_TimeLeft / 60, m_TimeLeft % 60);
  m_TimeLabel->setString(text);
}

// --- the guide -------------------------------------------------------------------------------

void KLGameScenePanelManger::CreatPuNode(PuState state) {
  if (state == m_PuState) return;
  if (m_PuNode) {
    m_PuNode->stopAllActions();
    m_PuNode->removeFromParent();
  }
  const GuidePlay play = guidePlay(state);
  KLLayoutPlay guide = playLayout(play.layout, 0, play.lastFrame, state == PuIdle);
  m_PuNode = guide.node;
  m_PuAction = guide.timeline;
  MainNode->addChild(m_PuNode, 1);
  m_PuNode->setPosition(kGuideAt);
  m_PuState = state;
}

// Before the stage is decided the idle guide now and then looks around at the end of a
// loop; a one-shot animation that has ended returns it to idle.
void KLGameScenePanelManger::updateGuide() {
  if (!m_PuAction) return;
  if (!m_StageDecided && m_PuState == PuIdle && m_PuAction->getCurrentFrame() >= m_PuAction->getEndFrame() - 1 &&
      KLBaseDataCenter::getRand(1, 6) == 1)
    CreatPuNode(PuLookAround);
  if (m_PuAction && !m_PuAction->isPlaying()) CreatPuNode(PuIdle);
}
