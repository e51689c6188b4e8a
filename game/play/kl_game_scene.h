#pragma once
// The scene of a stage being played: the board and, over it, either the
// game controller with its HUD and panels (KLBaseDataCenter::StageNum), or,
// in the editor's test play, the bare test HUD on the edited stage.
#include <array>

#include "engine/core/scene.h"
#include "game/board/stage_tables.h"

class KLGameLayer;

class KLGameScene : public eng::Layer {
 public:
  // The stage the editor hands over for test play. The matrices stay the
  // editor's: they are read, not copied, when the scene is built.
  struct TestSceneData {
    int stage = 1;
    int moves = 0;
    int score = 0;
    int colours = 0;
    int width = 0;
    int height = 0;
    int lockInterval = 0;
    std::array<int, kTargetCount> targets{};
    int* cellKinds = nullptr;
    int* hBars = nullptr;
    int* vBars = nullptr;
    int* initialPieces = nullptr;
  };

  static eng::Scene* createScene();
  static KLGameScene* create();
  bool init() override;

  // Test play: set by the editor's entry, cleared by the map's.
  static void setEdite(bool on);
  static bool isEdite();
  static void setTestSceneData(int stage, int moves, int score, int colours, int width, int height, int lockInterval,
                               const int* targets, int* cellKinds, int* hBars, int* vBars, int* initialPieces);
  static const TestSceneData& testSceneData();
  // Moves the test stage number by delta, never below 1.
  static void setStage(int delta);
  // The editor's test HUD over a test play's board, for `stage`. The editor sits above the
  // game scene and installs it as the program starts; true, so that a file can install it in
  // a constant's initialiser.
  using TestHud = eng::Node* (*)(KLGameLayer* board, int stage);
  static bool setTestHud(TestHud hud);

 private:
  void initTestPlay();
  void initStagePlay();
};
