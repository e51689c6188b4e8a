#include "game/map/kl_map_scene.h"

#include "engine/core/ref.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/layout_loader.h"

KLMapScene* KLMapScene::Instance = nullptr;
bool KLMapScene::isPlayMusic = true;
bool KLMapScene::isPlaySound = true;
bool KLMapScene::CanClickBtn = false;

namespace {
const bool kStaticsReset = eng::runtime::onReset([] {
  KLMapScene::Instance = nullptr;
  KLMapScene::isPlayMusic = true;
  KLMapScene::isPlaySound = true;
  KLMapScene::CanClickBtn = false;
});
}  // namespace

eng::Scene* KLMapScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(create());
  return scene;
}

KLMapScene* KLMapScene::create() { return eng::createWithInit<KLMapScene>(); }

KLMapScene::~KLMapScene() {
  if (Instance == this) Instance = nullptr;
}

bool KLMapScene::init() {
  if (!Layer::init()) return false;
  Instance = this;
  CanClickBtn = false;
  mainUi = eng::ui::LayoutLoader::createNode("GameCsd/MainScene.csb");
  if (mainUi) addChild(mainUi);
  return true;
}

// The header, the fly-ins and the guide's walk come with the map's header.
void KLMapScene::SetGameOverGetIteam(int, const std::vector<IteamData>&) {}
void KLMapScene::SetGameLevelMarkImageMoveToNextLevel(bool, bool) {}
void KLMapScene::SetLevelPrometPos() {}
