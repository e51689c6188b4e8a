#pragma once
// The end panels of a stage: the win panel (the score counted up, the stars, the rewards, the
// way on), the first fail panel and the second one, which lists the targets done and missed.
#include <array>

#include "game/panels/kl_panel.h"
#include "game/play/kl_stage_result.h"

namespace eng::ui {
class Text;
}

class KLGameEndPanel : public KLPanel<KLGameEndPanel> {
 public:
  static KLGameEndPanel* create();

  // The win panel of a result; it only shows it (the result is stored when it is decided).
  eng::Node* OpenGameEndPanel(const KLStageResult& result);
  // The first fail panel; with `won`, the win panel of that score as it would be now.
  eng::Node* OpenGameEndPanel(bool won, int score, int threeStarScore);
  // The second fail panel from the targets at the start and those left (nine entries each).
  eng::Node* OpenShiBai2Panel(const int* startTargets, const int* remainingTargets);
  // Closes whichever end panel is open; nothing when none is.
  void CloseGameEndPanel();

  // The last panel's result; they outlive the panel's closing.
  bool isWon() const { return m_Won; }
  const KLStageResult& getResult() const { return m_Result; }
  int getRewardCount() const { return m_Result.rewardCount; }
  const std::array<IteamData, 3>& getRewards() const { return m_Result.rewards; }
  // The win panel's count-up and stars.
  int getShownScore() const { return m_ShownScore; }
  int getStarsShown() const { return m_StarsShown; }

  // The tags of the next-level button: the stage opens the next one, or only leaves.
  static constexpr int kNextLevelTag = 101;
  static constexpr int kLeaveTag = 102;

 private:
  void showTargetsLeft(eng::Node* row);
  void showPlayOn();
  void SetGetIteamNode();
  void popReward(eng::Node* row, float delay);
  void SetBtnIsNextLevel();
  void bindWinButtons();
  void AddDeFen(float dt);
  void lightStar(int star);

  KLStageResult m_Result;
  bool m_Won = false;
  int m_StarsShown = 0;
  eng::ui::Text* m_ScoreText = nullptr;  // in the win layout while it is shown
  int m_ShownScore = 0;
  // The reward counts' scale, fitted to their slots.
  std::array<float, 3> m_RewardCountScale{0.5f, 0.5f, 0.5f};
};
