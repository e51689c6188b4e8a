#include "game/play/kl_game_scene.h"

#include "engine/core/ref.h"
#include "engine/runtime/runtime.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_data_center.h"
#include "game/play/kl_game_scene_panel_manger.h"

namespace {
bool gTestMode = false;
const bool kTestModeReset = eng::runtime::onReset([] { gTestMode = false; });
}  // namespace

void KLGameScene::setEdite(bool on) { gTestMode = on; }
bool KLGameScene::isEdite() { return gTestMode; }

eng::Scene* KLGameScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(create());
  return scene;
}

KLGameScene* KLGameScene::create() { return eng::createWithInit<KLGameScene>(); }

bool KLGameScene::init() {
  if (!Layer::init()) return false;
  auto* board = KLGameLayer::create();
  auto* controller = KLGameScenePanelManger::create();
  board->initWithStageNum(KLBaseDataCenter::StageNum);
  controller->setGameLayer(board, KLBaseDataCenter::StageNum);
  addChild(board);
  addChild(controller);
  return true;
}
