#pragma once
// The bare test-play HUD over a board: stage, moves, score with its stars, combo, the
// remaining targets on the monster icons, the result once the board has decided, and
// buttons that select the board items or move to a neighbouring stage. It only reads the
// board, through its getters, once a frame.
#include <array>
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

  static KLGameUIScene* create();
  bool init() override;

  // The board to show and the stage it plays; a multiple of 5 shows the boss line.
  void setGameLayer(KLGameLayer* board, int stage);
  // Without one, "上一关" and "下一关" do nothing.
  void setStageSwitch(StageSwitch stageSwitch) { stageSwitch_ = std::move(stageSwitch); }
  void update(float dt) override;

  bool getBossStage() const { return bossStage; }
  void setBossStage(bool v) { bossStage = v; }

  // The item buttons: hammer, cross bomb, lollipop; then the previous and the next stage.
  void button1();
  void button2();
  void button3();
  void button4();
  void button5();

  // Read by tests and hosts.
  eng::ui::Text* getStageLabel() const { return stageLabel; }
  eng::ui::Text* getMovesLabel() const { return movesLabel; }
  eng::ui::Text* getScoreLabel() const { return scoreLabel; }
  eng::ui::Text* getBossLabel() const { return bossLabel; }
  eng::ui::Text* getComboLabel() const { return comboLabel; }
  eng::ui::Text* getTargetLabel(int i) const { return targetLabels[i]; }
  eng::ui::Text* getResultLabel() const;
  eng::Node* getTargetIcon(int i) const;

 private:
  void initUIScene();
  eng::ui::Text* addLabel(float x, float y);
  void addButton(const char* gbkTitle, float x, void (KLGameUIScene::*action)());
  void switchStage(int stage);
  std::string starMark(int score) const;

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
  // The fixed parts of the texts, converted once.
  struct Words {
    std::string stage, moves, score, combo, boss, won, lost;
    std::array<std::string, 4> stars;  // none, one, two, three
  } words_;
};
