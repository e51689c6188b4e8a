#include "game/play/kl_game_scene_panel_manger.h"

#include "engine/core/director.h"
#include "engine/core/ref.h"
#include "engine/runtime/runtime.h"
#include "game/board/kl_game_layer.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_play_music.h"

KLGameScenePanelManger* KLGameScenePanelManger::Instance = nullptr;
KLGameLayer* KLGameScenePanelManger::m_GameLayer = nullptr;
eng::Node* KLGameScenePanelManger::MainNode = nullptr;
std::string KLGameScenePanelManger::m_UseItemName;
bool KLGameScenePanelManger::isCurLevelGameTeach = false;

namespace {
const bool kStaticsReset = eng::runtime::onReset([] {
  KLGameScenePanelManger::Instance = nullptr;
  KLGameScenePanelManger::m_GameLayer = nullptr;
  KLGameScenePanelManger::MainNode = nullptr;
  KLGameScenePanelManger::m_UseItemName.clear();
  KLGameScenePanelManger::isCurLevelGameTeach = false;
});
}  // namespace

KLGameScenePanelManger* KLGameScenePanelManger::create() { return eng::createWithInit<KLGameScenePanelManger>(); }

KLGameScenePanelManger::~KLGameScenePanelManger() {
  if (Instance == this) {
    Instance = nullptr;
    m_GameLayer = nullptr;
    MainNode = nullptr;
  }
}

bool KLGameScenePanelManger::init() {
  if (!Layer::init()) return false;
  Instance = this;
  m_UseItemName.clear();
  return true;
}

void KLGameScenePanelManger::setGameLayer(KLGameLayer* board, int) {
  m_GameLayer = board;
  board->useHolyLightItem(false);
}

void KLGameScenePanelManger::SetIsUseIteam(bool addThreeStep, bool hammer, bool sameColour) {
  m_UseAddThreeStep = addThreeStep;
  m_UseHammer = hammer;
  m_UseSameColour = sameColour;
}

void KLGameScenePanelManger::GameOverBackToMainUI() {
  unscheduleAllCallbacks();
  removeAllChildren();
  Instance = nullptr;
  KLPlayMusic::stopMusic();
  eng::Director::getInstance()->replaceScene(KLMapScene::createScene());
}
