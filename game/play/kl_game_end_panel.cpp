/*
 * Builds the panels that end a stage: the win panel with its score count-up, stars and rewards, a
 * first fail panel with the targets left and the offer of more moves, and a second fail panel with
 * the tally per target. Each opening sets m_Won and m_Result before it loads its layout. On a win
 * a delayed action starts a repeating tick, which raises the score, lights the stars and stops
 * itself. The tick holds a label of the layout, so it has to be stopped before that layout goes.
 * Button presses leave through the scene controller.
 */
#include "game/play/kl_game_end_panel.h"

#include "engine/core/actions.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/board/kl_game_layer.h"
#include "game/data/game_constants.h"
#include "game/data/game_switches.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/kl_stage_targets.h"
#include "game/panels/panel_widgets.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_layout_play.h"
#include "game/play/stage_time_table.h"
#include "game/play/use_android_api.h"

using eng::ui::seekNodeByName;

namespace {

constexpr const char* kWinLayout = "GameCsd/MainUI_Shengli.csb";
constexpr const char* kFail1Layout = "GameCsd/MainUI_Shibai1.csb";
constexpr const char* kFail2Layout = "GameCsd/MainUI_Shibai2.csb";
constexpr const char* kTargetRowLayout = "GameCsd/Node_TargetIsRemove.csb";
constexpr const char* kStarLayout = "GameCsd/Node_StarAnimation.csb";
constexpr const char* kTargetLeftLayout = "GameCsd/Node_GameRemoveTarget.csb";
constexpr const char* kAddFiveStep = "AddFiveStep";
// The first fail panel's targets stand a little wider apart than the second's.
constexpr float kTargetsLeftSpread = 1.2f;
const eng::Vec2 kPanelAt(240, 426);
constexpr int kNextLevelText = 28;  // "下一关"
constexpr int kLeaveText = 29;      // "确定"
constexpr int kTickSound = 0;
constexpr int kFirstStarSound = 1;
constexpr const char* kCountUp = "AddDeFen";
// Where the shown reward rows stand, by how many there are.
constexpr float kRewardX[3][3] = {{0}, {-80, 80}, {-120, 0, 120}};
constexpr float kRewardY = -62;
constexpr float kRewardCountScale = 0.5f;

}  // namespace

KLGameEndPanel* KLGameEndPanel::create() { return eng::createWithInit<KLGameEndPanel>(); }

// A win is first turned into a KLStageResult and handed to the other overload, so both ways of
// reporting a win build the same panel. The rest handles a loss and clears m_Result, so no rewards
// or score of an earlier win remain.
eng::Node* KLGameEndPanel::OpenGameEndPanel(bool won, int score, int threeStarScore) {
  if (won) return OpenGameEndPanel(winResult(KLBaseDataCenter::StageNum, score, threeStarScore));
  m_Won = false;
  m_Result = {};
  eng::Node* panel = openLayout(kFail1Layout);
  if (!panel) return nullptr;
  panel->setPosition(kPanelAt);
  showTargetsLeft(seekNodeByName(panel, "Node_Targets"));
  showPlayOn();
  KLPlayMusic::playEffect(C_EFFECT_GAMEOVER);
  return panel;
}

// The targets still to do, each with what is left of it.
void KLGameEndPanel::showTargetsLeft(eng::Node* row) {
  // The numbers come from the live board, so this has to run while the game layer still exists;
  // without it the row stays empty.
  const KLGameLayer* board = KLGameScenePanelManger::m_GameLayer;
  if (!row || !board) return;
  std::array<int, kTargetCount> left{};
  for (int i = 0; i < kTargetCount; ++i) left[i] = std::max(board->getNeedToRemoveSprite(i), 0);
  // Counted before any node is made, because each place depends on how many there are in total.
  const int n = countTargets(left.data());
  int k = 0;
  for (int i = 0; i < kTargetCount; ++i) {
    if (left[i] <= 0) continue;
    eng::Node* target = eng::ui::LayoutLoader::createNode(kTargetLeftLayout);
    if (!target) continue;
    // The row node supplies the height, so only x is taken from the slot: three targets stand at
    // -84, 0 and 84, which is 70 times the spread. With more than five targets there is no slot,
    // and the node keeps the position its layout gave it.
    if (auto at = failRowSlot(n, k++)) target->setPosition(at->x * kTargetsLeftSpread, 0);
    row->addChild(target);
    if (auto* picture = seekNodeByName<eng::ui::ImageView>(target, "TargetImage"))
      picture->loadTexture(targetFrame(i, TargetPicture::Whole), eng::ui::TextureResType::PLIST);
    if (auto* count = seekNodeByName<eng::ui::TextBMFont>(target, "RemoveNum")) count->setString(std::to_string(left[i]));
  }
}

// +5 moves: the stock's item, or its price in diamonds; no way on for a timed stage.
void KLGameEndPanel::showPlayOn() {
  eng::Node* panel = getLayout();
  auto* button = seekNodeByName<eng::ui::Button>(panel, "Btn_PlayOnFiveSteps");
  auto* cost = seekNodeByName<eng::ui::Text>(panel, "Text_PlayOnCost");
  // A timed stage hides both the button and its price line, since more moves are no help there.
  const bool offered = !isTimedStage(KLBaseDataCenter::StageNum);
  if (button) button->setVisible(offered);
  if (!cost) return;
  cost->setVisible(offered);
  const int owned = KLBaseDataCenter::getDaoJuNum(kAddFiveStep);
  const int price =
      KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(kAddFiveStep)).diamondPrice;
  // One item in stock is enough to switch the text from the diamond price to the use of the item.
  cost->setString(owned > 0 ? "用掉1个+5步道具（剩" + std::to_string(owned) + "个）"
                            : "花" + std::to_string(price) + "钻石买1个+5步道具");
}

eng::Node* KLGameEndPanel::OpenGameEndPanel(const KLStageResult& result) {
  m_Won = true;
  m_Result = result;
  // A count-up left from an earlier opening would go on ticking into the fresh counters and the
  // new label.
  unschedule(kCountUp);
  eng::Node* panel = openLayout(kWinLayout);
  if (!panel) return nullptr;
  panel->setPosition(kPanelAt);
  // Both counters restart here because AddDeFen continues from them: the stars already lit and the
  // score already shown.
  m_StarsShown = 0;
  m_ShownScore = 0;
  m_ScoreText = seekNodeByName<eng::ui::Text>(panel, "Text_DeFen");
  // The count-up hangs on this node: half a second after opening it ticks once directly, then
  // every 0.1 seconds. A layout without the node never starts it.
  if (eng::Node* back = seekNodeByName(panel, "DeFenBackImage"))
    back->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
                                            // The direct call comes before the schedule, so a
                                            // count that it already completes is stopped by the
                                            // first scheduled tick instead.
                                            AddDeFen(0);
                                            schedule([this](float dt) { AddDeFen(dt); }, 0.1f, kCountUp);
                                          })));
  SetGetIteamNode();
  SetBtnIsNextLevel();
  klpanels::SetTextShow(panel);
  bindWinButtons();
  if (eng::Node* share = seekNodeByName(panel, "Btn_Share")) share->setVisible(false);
  // With the share button hidden, the other two move 50 to the right of their places in the
  // layout.
  for (const char* name : {"Btn_GoToNextLevel", "Btn_RepeatLevel"})
    if (eng::Node* button = seekNodeByName(panel, name)) button->setPositionX(button->getPositionX() + 50);
  return panel;
}

void KLGameEndPanel::SetGetIteamNode() {
  eng::Node* panel = getLayout();
  // Walks every row the result can hold, not just the filled ones, so that the unused rows of the
  // layout get hidden.
  for (int r = 0; r < static_cast<int>(m_Result.rewards.size()); ++r) {
    eng::Node* row = seekNodeByName(panel, "GetIteam" + std::to_string(r + 1));
    if (!row) continue;
    if (r >= m_Result.rewardCount) {
      row->setVisible(false);
      continue;
    }
    // The row of the table is the reward count less one: two rewards stand at -80 and 80. Reaching
    // this line means r is below rewardCount, so the count is at least 1; the table covers up to
    // 3.
    row->setPosition(kRewardX[m_Result.rewardCount - 1][r], kRewardY);
    const IteamData& reward = m_Result.rewards[r];
    if (auto* picture = seekNodeByName<eng::ui::ImageView>(row, "IteamImage"))
      picture->loadTexture(reward.name + ".png", eng::ui::TextureResType::PLIST);
    if (auto* count = seekNodeByName<eng::ui::TextBMFont>(row, "IteamNum")) {
      count->setString(std::to_string(reward.count));
      // Full size once it has hopped in (see popReward).
      count->setScale(kRewardCountScale);
      klpanels::fitInside(count, row->getChildByName("Image_Slot"));
      // Kept after the fitting, which may have shrunk the count below 0.5. The hop ends by scaling
      // to this value; ending at a fixed scale would push a long number out of its slot again.
      m_RewardCountScale[r] = count->getScaleX();
    }
    // The rewards appear one after another, at 2.0, 2.1 and 2.2 seconds.
    popReward(row, 2.0f + r * 0.1f);
  }
}

// The picture and the count of a reward start hidden and hop in.
void KLGameEndPanel::popReward(eng::Node* row, float delay) {
  struct Part {
    const char* name;
    float scale;
  };
  // The index comes back out of the row's name: "GetIteam2" ends in '2', which gives 1. This holds
  // for single digits only, and depends on the names SetGetIteamNode looks up.
  const int r = row->getName().back() - '1';
  for (const Part part : {Part{"IteamImage", 1.0f}, Part{"IteamNum", m_RewardCountScale[r]}}) {
    eng::Node* node = seekNodeByName(row, part.name);
    if (!node) continue;
    node->setVisible(false);
    // The hop goes 10 to the left and its reverse brings it back, so the part ends where the
    // layout placed it. The two take a second together, while the growth beside them from 0.3 is
    // done after half of it.
    eng::JumpBy* hop = eng::JumpBy::create(0.5f, eng::Vec2(-10, 0), 100, 1);
    node->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::CallFuncN::create([](eng::Node* n) {
          n->setScale(0.3f);
          n->setVisible(true);
        }),
        eng::Spawn::create(eng::Sequence::create(hop, hop->reverse()), eng::ScaleTo::create(0.5f, part.scale))));
  }
}

void KLGameEndPanel::SetBtnIsNextLevel() {
  auto* button = seekNodeByName<eng::ui::Button>(getLayout(), "Btn_GoToNextLevel");
  if (!button) return;
  // Only the first win of a stage before the last leads on. A replayed stage or the final one gets
  // the leave tag and text instead.
  const bool leadsOn = m_Result.firstWin && m_Result.stage < kStageCount;
  button->setTag(leadsOn ? kNextLevelTag : kLeaveTag);
  if (auto* text = seekNodeByName<eng::ui::Text>(button, "Text_57"))
    text->setString(KLStringManger::getString(leadsOn ? kNextLevelText : kLeaveText));
}

void KLGameEndPanel::bindWinButtons() {
  // Takes a plain function pointer, so the actions can capture nothing and must find the
  // controller when pressed. The wrapper gives each button the same rule: act on the touch's end,
  // only while buttons are enabled, and with the click sound first.
  auto onEnd = [](void (*action)(eng::Node*)) {
    return [action](eng::Ref* sender, eng::ui::TouchEventType type) {
      if (type != eng::ui::TouchEventType::ENDED || !kldata::CanClickBtn) return;
      KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
      action(static_cast<eng::Node*>(sender));
    };
  };
  if (auto* close = seekNodeByName<eng::ui::Button>(getLayout(), "Btn_CloseGameSuccPanel"))
    close->addTouchEventListener(onEnd([](eng::Node*) {
      if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance) controller->CloseWonStage();
    }));
  if (auto* repeat = seekNodeByName<eng::ui::Button>(getLayout(), "Btn_RepeatLevel"))
    repeat->addTouchEventListener(onEnd([](eng::Node*) {
      if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance)
        controller->OpenGuanKaPanel(KLBaseDataCenter::StageNum);
    }));
  if (auto* next = seekNodeByName<eng::ui::Button>(getLayout(), "Btn_GoToNextLevel"))
    next->addTouchEventListener(onEnd([](eng::Node* button) {
      // The tag set by SetBtnIsNextLevel is read at the press and tells the controller whether to
      // go on or just leave.
      if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance)
        controller->GameSuccBackToMainUI(button->getTag());
    }));
}

// One tick of the count-up: the shown score grows by a twentieth of the score (at least 1,
// so that every score ends), and at most one due star lights per tick. It runs until the
// score is reached and every star it earns is lit.
void KLGameEndPanel::AddDeFen(float) {
  const int score = m_Result.score;
  if (m_ShownScore < score) {
    // A score of 1050 grows by 52 a tick, reaches 1040 after 20 ticks and is capped at 1050 on the
    // next. A score of 15 would divide to 0, so it grows by 1. The tick sound stops with the
    // growth, even if stars are still to come.
    m_ShownScore = std::min(score, m_ShownScore + std::max(score / 20, 1));
    UseAndroidApi::playSoundByName(kTickSound);
  }
  // Whole-number thirds round down: a three-star score of 1000 gives 333, 666 and 1000. The last
  // threshold is the score itself and not three thirds, which would ask for only 999.
  const int third = m_Result.threeStarScore / 3;
  const int thresholds[3] = {third, 2 * third, m_Result.threeStarScore};
  // m_StarsShown is also the index of the next threshold, so it must be tested against 3 before
  // the array is read.
  const bool starDue = m_StarsShown < 3 && m_ShownScore >= thresholds[m_StarsShown];
  if (starDue) lightStar(m_StarsShown + 1);
  if (m_ScoreText) m_ScoreText->setString(std::to_string(m_ShownScore));
  // Asked again because lightStar has just raised m_StarsShown. If the final score passes two
  // thresholds at once, the ticks go on until the second star is lit as well.
  const bool moreDue = m_StarsShown < 3 && m_ShownScore >= thresholds[m_StarsShown];
  if (m_ShownScore >= score && !moreDue) unschedule(kCountUp);
}

void KLGameEndPanel::lightStar(int star) {
  // Raised at once, not when the animation ends, or the next tick would light the same star again.
  m_StarsShown = star;
  eng::Node* panel = getLayout();
  eng::Node* place = seekNodeByName(panel, "StarImage" + std::to_string(star));
  KLLayoutPlay light = playLayout(kStarLayout, 0, 25, false);
  light.node->setPosition(place ? place->getPosition() : eng::Vec2::ZERO);
  panel->addChild(light.node, 3);
  // Only the first star has this sound, half a second after it is added.
  if (star == 1) scheduleOnce([](float) { UseAndroidApi::playSoundByName(kFirstStarSound); }, 0.5f, "firstStar");
}

// Both arrays hold kTargetCount entries indexed by piece image. Unlike the first fail panel,
// targets already met keep their row, since the rows follow the starting counts.
eng::Node* KLGameEndPanel::OpenShiBai2Panel(const int* startTargets, const int* remainingTargets) {
  m_Won = false;
  m_Result = {};
  eng::Node* panel = openLayout(kFail2Layout);
  if (!panel) return nullptr;
  panel->setPosition(kPanelAt);
  const int n = countTargets(startTargets);
  int k = 0;
  for (int i = 0; i < kTargetCount; ++i) {
    if (startTargets[i] <= 0) continue;
    eng::Node* row = eng::ui::LayoutLoader::createNode(kTargetRowLayout);
    if (!row) continue;
    // The place is looked up with the count of rows made so far, not with the image number, so
    // unused colours leave no gaps.
    if (auto at = failRowSlot(n, k)) row->setPosition(*at);
    ++k;
    row->setScale(0.85f);
    panel->addChild(row, 5);
    if (auto* monster = seekNodeByName<eng::ui::ImageView>(row, "MonsterImage"))
      monster->loadTexture(targetFrame(i, TargetPicture::Whole), eng::ui::TextureResType::PLIST);
    const bool done = remainingTargets[i] <= 0;
    if (auto* mark = seekNodeByName<eng::ui::ImageView>(row, "isSuccImage"))
      mark->loadTexture(done ? "I_normal_gou.png" : "I_normal_cha.png", eng::ui::TextureResType::PLIST);
    if (auto* count = seekNodeByName<eng::ui::Text>(row, "RemeveTargetNum")) {
      // The remainder can fall below 0 when more was removed than asked, so a finished target
      // shows its full count: 20/20 and not 23/20. An unfinished one with 6 of 20 left shows
      // 14/20.
      const int collected = done ? startTargets[i] : startTargets[i] - remainingTargets[i];
      count->setString(std::to_string(collected) + "/" + std::to_string(startTargets[i]));
      if (done) count->setTextColor({255, 255, 255, 255});
    }
  }
  if (eng::Node* restart = seekNodeByName(panel, "Btn_RestartGame"))
    klpanels::AddFontShow(restart->getChildByName("Text_310"));
  return panel;
}

void KLGameEndPanel::CloseGameEndPanel() {
  if (!hasLayout()) return;
  // The tick is stopped and its label dropped before the layout closes; a later tick would
  // otherwise write to a label that is going away.
  unschedule(kCountUp);
  m_ScoreText = nullptr;
  closeLayout(0.05f);
}
