#pragma once
// The bare test-play HUD over a board: stage, moves, score with its stars, combo, the
// remaining targets on the monster icons, the clock of a timed stage, the result once the
// stage is decided, and buttons that select the board items, move to a neighbouring stage or
// go back to the stage editor. It reads the board, through its getters, once a frame.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/board/kl_game_layer.h"

class KLGameUIScene : public eng::Layer {
 public:
  // Tags of the six buttons, the nine icons (1..9) and the result label.
  static constexpr int kButtonTag = 1000;
  static constexpr int kResultTag = 3000;
  // Opens another stage in place of this one; given the stage, already within 1..120.
  using StageSwitch = std::function<void(int stage)>;
  // The result label's texts once the stage is decided.
  enum class Result { None, Won, Lost };

  static KLGameUIScene* create();
  bool init() override;

  // The board to show and the stage it plays, which the board is told too: its moves count
  // and its bonus time runs as on that stage. A multiple of 5 shows the boss line and the
  // stage's clock.
  void setGameLayer(KLGameLayer* board, int stage);
  // A host's way to open a neighbouring stage for "上一关" and "下一关". Without one they end
  // the test play and open the player's stage in a normal game scene.
  void setStageSwitch(StageSwitch stageSwitch) { stageSwitch_ = std::move(stageSwitch); }
  void update(float dt) override;

  bool getBossStage() const { return bossStage; }
  void setBossStage(bool v) { bossStage = v; }

  // The item buttons: hammer, cross bomb, lollipop; then the previous and the next stage,
  // and back to the stage editor with the edited stage.
  void button1();
  void button2();
  void button3();
  void button4();
  void button5();
  void button6();

  // Read by tests and hosts.
  eng::ui::Text* getStageLabel() const { return stageLabel; }
  eng::ui::Text* getMovesLabel() const { return movesLabel; }
  eng::ui::Text* getScoreLabel() const { return scoreLabel; }
  eng::ui::Text* getBossLabel() const { return bossLabel; }
  eng::ui::Text* getComboLabel() const { return comboLabel; }
  eng::ui::Text* getClockLabel() const { return spareLabel1; }
  eng::ui::Text* getTargetLabel(int i) const { return targetLabels[i]; }
  eng::ui::Text* getResultLabel() const;
  eng::Node* getTargetIcon(int i) const;

 private:
  void initUIScene();
  eng::ui::Text* addLabel(float x, float y);
  void addButton(const char* gbkTitle, float x, void (KLGameUIScene::*action)());
  void switchStage(int delta);
  std::string starMark(int score) const;
  // The seconds left on a timed stage's clock, which starts when the board is first ready.
  int secondsLeft();
  Result decide();

  KLGameLayer* gameLayer = nullptr;
  int stageNum = 0;
  eng::ui::Text* stageLabel = nullptr;
  eng::ui::Text* movesLabel = nullptr;
  eng::ui::Text* scoreLabel = nullptr;
  eng::ui::Text* bossLabel = nullptr;
  eng::ui::Text* spareLabel1 = nullptr;
  eng::ui::Text* spareLabel2 = nullptr;
  eng::ui::Text* comboLabel = nullptr;
  std::array<eng::ui::Text*, kTargetCount> targetLabels{};
  bool bossStage = false;

  StageSwitch stageSwitch_;
  bool leaving_ = false;  // a button replaced the scene: the others wait for it
  int timeLimit_ = 0;     // seconds on a timed stage's clock, else 0
  std::int64_t clockStart_ = -1;
  Result result_ = Result::None;
  // The fixed parts of the texts, converted once.
  struct Words {
    std::string stage, moves, score, combo, boss, time, won, lost;
    std::array<std::string, 4> stars;  // none, one, two, three
  } words_;
};
