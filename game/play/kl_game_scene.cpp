/*
 * Builds the scene of a stage in one of two ways, chosen in init by the test-play flag. The flag
 * and the test data must therefore be set before createScene runs. Test play passes the stored
 * figures straight to a bare board, with a HUD over it if one is installed. A normal stage takes
 * its number from KLBaseDataCenter and ties the board to a controller through hooks, which are set
 * before the board loads.
 */
#include "game/play/kl_game_scene.h"

#include <algorithm>

#include "engine/core/ref.h"
#include "engine/runtime/runtime.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_data_center.h"
#include "game/play/kl_game_scene_panel_manger.h"

namespace {
// Installed once for the process and kept through engine resets.
constinit KLGameScene::TestHud gTestHud = nullptr;
bool gTestMode = false;
KLGameScene::TestSceneData gTestData;
const bool kTestPlayReset = eng::runtime::onReset([] {
  gTestMode = false;
  gTestData = {};
});
}  // namespace

void KLGameScene::setEdite(bool on) { gTestMode = on; }
bool KLGameScene::isEdite() { return gTestMode; }

void KLGameScene::setTestSceneData(int stage, int moves, int score, int colours, int width, int height,
                                   int lockInterval, const int* targets, int* cellKinds, int* hBars, int* vBars,
                                   int* initialPieces) {
  gTestData = {stage, moves, score, colours, width, height, lockInterval, {}, cellKinds, hBars, vBars, initialPieces};
  // Reads exactly kTargetCount ints from the caller's pointer, so a shorter array would be
  // overrun.
  std::copy(targets, targets + kTargetCount, gTestData.targets.begin());
}

const KLGameScene::TestSceneData& KLGameScene::testSceneData() { return gTestData; }

void KLGameScene::setStage(int delta) { gTestData.stage = std::max(1, gTestData.stage + delta); }

bool KLGameScene::setTestHud(TestHud hud) {
  gTestHud = hud;
  return true;
}

eng::Scene* KLGameScene::createScene() { return eng::Scene::createWith(create()); }

KLGameScene* KLGameScene::create() { return eng::createWithInit<KLGameScene>(); }

bool KLGameScene::init() {
  if (!Layer::init()) return false;
  gTestMode ? initTestPlay() : initStagePlay();
  return true;
}

void KLGameScene::initTestPlay() {
  auto* board = KLGameLayer::create();
  eng::Node* hud = gTestHud ? gTestHud(board, gTestData.stage) : nullptr;
  const TestSceneData& d = gTestData;
  // The stage number decides whether moves count (every fifth stage plays against time).
  board->setStageNum(d.stage);
  board->initStage(d.width, d.height, d.score, d.moves, d.colours, d.lockInterval, d.targets.data(), d.cellKinds,
                   d.hBars, d.vBars, d.initialPieces);
  board->useHolyLightItem(false);
  addChild(board);
  if (hud) addChild(hud);
}

void KLGameScene::initStagePlay() {
  const int stage = KLBaseDataCenter::StageNum;
  auto* board = KLGameLayer::create();
  auto* controller = KLGameScenePanelManger::create();
  board->setHooks(controller->boardHooks());
  addChild(board);
  addChild(controller);
  // Leaving waits for a scheduled callback because this still runs inside init, before createScene
  // has returned a scene. The early return also skips setGameLayer, so the controller never starts
  // polling a board that did not load.
  if (!board->initWithStageNum(stage)) {
    // The board has said why; the player goes back to the map, not to an empty stage.
    scheduleOnce([controller](float) { controller->GameOverBackToMainUI(); }, 0, "noStage");
    return;
  }
  controller->setGameLayer(board, stage);
}
