// The map's life: its build in steps, the menu and the switches, the clouds,
// the back key, and the hand-over to a stage.
#include "game/map/kl_map_scene.h"

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener.h"
#include "engine/graphics/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/scroll_view.h"
#include "game/board/kl_shake.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_base_tools.h"
#include "game/map/kl_logo_scene.h"
#include "game/panels/kl_open_guan_ka_panel.h"
#include "game/panels/kl_play_music.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_teach.h"
#include "game/play/map_return.h"
#include "game/play/use_android_api.h"

KLMapScene* KLMapScene::Instance = nullptr;

namespace {

const bool kStaticsReset = eng::runtime::onReset([] { KLMapScene::Instance = nullptr; });

// The map is what a stage returns to, and the first scene panels are shown on.
const bool kMapInstalled =
    klplay::installMap(&KLMapScene::createScene, []() -> KLPanelHost* { return KLMapScene::Instance; });

constexpr const char* kMenuLayout = "GameCsd/MainUI_MainUiBtn.csb";

// Menu timeline frames.
constexpr int kMenuOpenFrom = 0, kMenuOpenTo = 20, kMenuCloseFrom = 30, kMenuCloseTo = 35;

constexpr const char* kCloudName = "Yun";

// The scroll range of the map: its height less the screen's.
constexpr float kScrollRange = 3412;

// More games shows the activity's page, which a desktop does not have.
bool moreGamesOffered() { return UseAndroidApi::hasActivityMethod("RaVozAvMoreGame"); }

}  // namespace

eng::Scene* KLMapScene::createScene() { return eng::Scene::createWith(create()); }

KLMapScene* KLMapScene::create() { return eng::createWithInit<KLMapScene>(); }

// Clears Instance only if it still points here, since a newer map may have taken it in init before
// this one is destroyed.
KLMapScene::~KLMapScene() {
  if (Instance == this) Instance = nullptr;
}

bool KLMapScene::init() {
  if (!Layer::init()) return false;
  Instance = this;
  CanClickBtn = false;
  isPlayMusic = KLBaseDataCenter::getMusicSwitch();
  isPlaySound = KLBaseDataCenter::getSoundSwitch();
  KLPlayMusic::playMusic(C_MUSIC_MAP);

  mainUi = eng::ui::LayoutLoader::createNode("GameCsd/MainScene.csb");
  if (!mainUi) return true;  // logged by the loader; an empty map rather than a crash
  addChild(mainUi);
  menuNode = mainUi->getChildByName("ProjectNode_3");
  buttons = mainUi->getChildByName("ProjectNode_5");
  buttons->getChildByName("Btn_MoreGame")->setVisible(moreGamesOffered());
  // The menu's own timeline, standing still until the menu button plays it.
  menuNode->stopAllActions();
  menuTimeline = eng::ui::LayoutLoader::createTimeline(kMenuLayout);
  menuNode->runAction(menuTimeline.get());

  mainMap = mainUi->getChildByName("Node_MainMap");
  mapScroll = mainMap->getChildByName<eng::ui::ScrollView*>("ScrollView_Map");
  levelNodes = mapScroll->getChildByName("Node_AllLevel");
  ring = levelNodes->getChildByName("Guangquan");
  guide = mapScroll->getChildByName("Panel_121")->getChildByName("PuNode");
  guide->stopAllActions();
  ring->stopAllActions();
  auto* pulse = eng::ui::LayoutLoader::createTimeline("GameCsd/Texiao_Guankatixing.csb");
  ring->runAction(pulse);
  pulse->gotoFrameAndPlay(0, 85, true);

  // The map's markers are most of its nodes and most are off screen: each is skipped whole
  // where its box, grown for a longer number, cannot show.
  for (int stage = 1; stage <= kStageCount; ++stage) {
    eng::Node* node = marker(stage);
    const eng::Rect box = node->getSubtreeBox();
    node->setDrawBounds(eng::Rect(box.origin - eng::Vec2(box.size.width, box.size.height) / 2, box.size * 2));
  }
  readDoor();
  curLevel = KLBaseDataCenter::GetCurMaxPassLevel() + 1;
  if (curLevel > kStageCount) SetLevelPrometPos();
  SetNearMaxLevelData();
  noviceTaskTeach = KLBaseDataCenter::isXinShouTaskGameTeach();

  scheduleOnce(&KLMapScene::SetMaxLevelInScreenCenter, 0.005f);
  scheduleOnce(&KLMapScene::InitMapScene, 0.1f);
  scheduleOnce(&KLMapScene::SetOtherLayer, 0.3f);
  scheduleOnce(&KLMapScene::SetFarMaxLevelData, 0.5f);
  scheduleOnce(&KLMapScene::SetCanClickBtn, 1.0f);

  auto* keys = eng::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

// Turns the marker's height into a scroll percentage. For y = 2133, (2133 - 427) / 3412 * 100
// gives 50. Results under 5, negative ones included, snap to 0, and those above 100 are cut to
// 100. The stage is capped because there is no marker beyond the last one.
void KLMapScene::SetMaxLevelInScreenCenter(float) {
  const float y = marker(std::min(curLevel, kStageCount))->getPositionY();
  float percent = (y - 427) / kScrollRange * 100;
  if (percent < 5) percent = 0;
  if (percent > 100) percent = 100;
  mapScroll->jumpToPercentVertical(percent);
}

void KLMapScene::SetCanClickBtn(float) {
  // The daily-task tutorial lets the buttons act when it ends.
  CanClickBtn = !noviceTaskTeach;
  AddYunImage();
  SetBtnPressAnimation(mainUi);
  if (noviceTaskTeach) OpenXinShouTaskTeach();
  auto* moreGames = buttons->getChildByName<eng::ui::Widget*>("Btn_MoreGame");
  if (moreGames->isVisible())
    moreGames->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { RaVozAvMoreGame(sender, type); });
}

void KLMapScene::OpenXinShouTaskTeach() {
  if (!teach) return;
  teach->setVisible(true);
  teach->StartGameTeach(GameTeachXinShouTask);
}

bool KLMapScene::isNoviceTaskTeachRunning() const {
  return teach && teach->isActive() && teach->getKind() == GameTeachXinShouTask;
}

// Acts when the touch ends, not when it begins. This button bypasses KLMapManager::dispatch, so it
// checks CanClickBtn and plays the click sound itself.
void KLMapScene::RaVozAvMoreGame(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED || !CanClickBtn) return;
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  UseAndroidApi::RaVozAvMoreGame();
}

// Opens the exit dialog instead of quitting; its Btn_Sure and Btn_Cancle buttons are routed by
// KLMapManager::ClickSomeBtn. Presses during the build or while leaving are dropped.
void KLMapScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
  if (key != eng::KeyCode::Escape && key != eng::KeyCode::Backspace) return;
  if (!CanClickBtn || leaving) return;
  OpenFeedBackPanel();
}

// --- menu and switches ----------------------------------------------------------------

void KLMapScene::ClickBtnMenu() {
  // A pure toggle: callers that want the menu closed must check menuOpen first, as openPanel does.
  menuOpen = !menuOpen;
  if (menuOpen) {
    // The marks are set from the current switches before the menu slides into view.
    SetBackMusic(isPlayMusic);
    SetSound(isPlaySound);
    menuTimeline->gotoFrameAndPlay(kMenuOpenFrom, kMenuOpenTo, false);
  } else {
    menuTimeline->gotoFrameAndPlay(kMenuCloseFrom, kMenuCloseTo, false);
  }
}

// Image_9 marks the music as off, so it is visible exactly when the switch is not on. SetSound
// does the same with Image_8.
void KLMapScene::SetBackMusic(bool on) { eng::ui::seekNodeByName(menuNode, "Image_9")->setVisible(!on); }

void KLMapScene::SetSound(bool on) { eng::ui::seekNodeByName(menuNode, "Image_8")->setVisible(!on); }

// The flag flips first, since the saved value, the music and the mark all follow from it.
void KLMapScene::ClickBackMusic() {
  isPlayMusic = !isPlayMusic;
  KLBaseDataCenter::setMusicSwitch(isPlayMusic);
  if (isPlayMusic) KLPlayMusic::playMusic(C_MUSIC_MAP);
  else KLPlayMusic::stopMusic();
  SetBackMusic(isPlayMusic);
}

// Unlike the music switch, this starts or stops nothing; it updates the flag, the saved value and
// the mark.
void KLMapScene::ClickYinXiao() {
  isPlaySound = !isPlaySound;
  KLBaseDataCenter::setSoundSwitch(isPlaySound);
  SetSound(isPlaySound);
}

// --- clouds ------------------------------------------------------------------------------

void KLMapScene::AddYunImage() {
  const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
  for (int n = 0; n < 4; ++n) {
    const bool left = n < 2;
    const int i = n % 2;
    auto* cloud = eng::Sprite::createWithSpriteFrameName(KLBaseTools::getRand(1, 2) == 1 ? "P_Background_yun_01.png"
                                                                                         : "P_Background_yun_02.png");
    cloud->setName(kCloudName);
    cloud->setScale(0.7f);
    mainMap->addChild(cloud);
    const float height = cloud->getContentSize().height;
    const float drawn = screen.width * (left ? fgRangeRand(0.1f, 0.25f) : fgRangeRand(0.75f, 0.9f));
    const float x = cloudXClearOfCurrentMarker(cloud, drawn);
    const float y = screen.height + height + (left ? 0 : 0.25f * screen.height) + i * 0.5f * screen.height;
    cloud->setPosition(x, y);
    const float seconds = (left ? 20.0f : 25.0f) + 10.0f * i;
    cloud->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, {x, -height}),
                                           eng::CallFuncN::create([this](eng::Node* c) { CallBackYunMoveAni(c); })));
  }
}

void KLMapScene::CallBackYunMoveAni(eng::Node* cloud) {
  const float height = cloud->getContentSize().height;
  const float x = cloudXClearOfCurrentMarker(cloud, cloud->getPositionX());
  cloud->setPosition(x, eng::Director::getInstance()->getVisibleSize().height + height);
  cloud->runAction(eng::Sequence::create(eng::MoveTo::create(20.0f, {x, -height}),
                                         eng::CallFuncN::create([this](eng::Node* c) { CallBackYunMoveAni(c); })));
}

// A cloud falls straight down and the map scrolls only up and down, so a cloud whose column
// misses a marker's never covers it, wherever the map stands. The current marker is kept clear,
// and while a door waits the one behind it too, which becomes current when the door opens. A
// cloud gives way towards its own edge of the screen: the other way lies the rest of the path.
float KLMapScene::cloudXClearOfCurrentMarker(const eng::Node* cloud, float x) const {
  const float half = cloud->getContentSize().width * cloud->getScaleX() / 2;
  const bool towardsLeft = x < eng::Director::getInstance()->getVisibleSize().width / 2;
  std::vector<int> kept{playableStage()};
  if (doorIndex >= 0 && curLevel <= kStageCount) kept.push_back(curLevel);
  for (bool moved = true; moved;) {
    moved = false;
    for (int stage : kept) {
      const eng::Node* node = marker(stage);
      const eng::Rect box = node->getSubtreeBox();
      const float x0 = mainMap->convertToNodeSpace(node->convertToWorldSpace(box.origin)).x;
      const float x1 = mainMap->convertToNodeSpace(node->convertToWorldSpace({box.getMaxX(), box.getMaxY()})).x;
      if (x + half <= x0 || x - half >= x1) continue;
      x = towardsLeft ? x0 - half : x1 + half;
      moved = true;
    }
  }
  return x;
}

// --- leaving for a stage -------------------------------------------------------------------

std::array<bool, 3> KLMapScene::levelStartChoices() const {
  // Without a level start panel, all three choices are false.
  const KLOpenGuanKaPanel* panel = KLOpenGuanKaPanel::getInstance();
  return panel ? panel->getChoices() : std::array<bool, 3>{};
}

void KLMapScene::CallBackStartGame() {
  const std::array<bool, 3> choices = levelStartChoices();
  // The stage its panel shows: a door that opened while it was up moved the current one on.
  const KLOpenGuanKaPanel* levelStart = KLOpenGuanKaPanel::getInstance();
  if (levelStart && levelStart->isShown()) KLBaseDataCenter::StageNum = levelStart->getStage();
  // Nothing of this map may run once the game has it: every timer and
  // action goes with the children.
  unscheduleAllCallbacks();
  stopAllActions();
  removeAllChildren();
  header = nullptr;
  panels.fill(nullptr);
  teach = nullptr;
  KLPlayMusic::stopMusic();
  Instance = nullptr;
  eng::Director::getInstance()->replaceScene(KLGameScene::createScene());
  if (KLGameScenePanelManger::Instance)
    KLGameScenePanelManger::Instance->SetIsUseIteam(choices[0], choices[2], choices[1]);
}
