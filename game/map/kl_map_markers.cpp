// The map's markers, the guide and its ring, the magic doors, and the walk
// on to the next stage after a won one.
#include <algorithm>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_scene.h"

namespace {

// The guide stands a little above a marker's centre, the ring a little below.
constexpr eng::Vec2 kGuideOffset{0, 15};
constexpr eng::Vec2 kRingOffset{0, -8};
constexpr float kWalkSeconds = 1.2f;

// The markers filled while the map is built: 20 below the current stage and
// 19 above, kept on the map.
struct Window {
  int first, last;
};
Window nearWindow(int curLevel) {
  Window w{curLevel >= 21 ? curLevel - 20 : 1, 0};
  w.last = w.first + 39;
  if (w.last > kStageCount) w = {80, kStageCount};
  return w;
}

}  // namespace

eng::Node* KLMapScene::marker(int stage) const { return levelNodes->getChildByName(std::to_string(stage)); }

void KLMapScene::setMarkerOpen(int stage, bool open) {
  auto* button = marker(stage)->getChildByName<eng::ui::Widget*>("Btn_OpenGuanKa");
  button->setTouchEnabled(open);
  button->setBright(open);
}

void KLMapScene::SetNearMaxLevelData() {
  const Window w = nearWindow(curLevel);
  for (int stage = w.first; stage <= w.last; ++stage) fillMarker(stage, true);
  SetMagicIsCanClick();
}

void KLMapScene::SetFarMaxLevelData(float) {
  const Window w = nearWindow(curLevel);
  for (int stage = 1; stage <= kStageCount; ++stage)
    if (stage < w.first || stage > w.last) fillMarker(stage, false);
}

void KLMapScene::fillMarker(int stage, bool near) {
  eng::Node* node = marker(stage);
  auto* number = node->getChildByName<eng::ui::Text*>("Level_Num");
  number->setString(std::to_string(stage));
  number->setVisible(stage <= curLevel);
  setMarkerOpen(stage, false);
  eng::Node* stars = node->getChildByName("Level_Star");
  const LevelPassData pass = KLBaseDataCenter::GetPassLevelData(stage);
  const bool passed = stage < curLevel && pass.passed;
  stars->setVisible(passed);
  if (passed) {
    setMarkerOpen(stage, true);
    for (int i = 1; i <= 3; ++i) stars->getChildByName("Level_Star_" + std::to_string(i))->setVisible(i <= pass.stars);
  }
  if (near && stage == curLevel) {
    // A blocking door keeps the guide on the stage in front of it.
    if (doorIndex < 0) {
      placeGuide(stage);
      setMarkerOpen(stage, true);
    } else {
      placeGuide(stage - 1);
    }
    SetPuNodePosAndRotate(false);
  }
}

void KLMapScene::placeGuide(int stage) {
  const eng::Vec2 at = marker(stage)->getPosition();
  guide->setPosition(at + kGuideOffset);
  ring->setPosition(at + kRingOffset);
}

void KLMapScene::SetPuNodePosAndRotate(bool walking) {
  // The guide looks left; it is mirrored to face a marker to its right.
  const int from = walking ? curLevel - 1 : curLevel;
  const bool faceRight =
      curLevel <= kStageCount - 1 && marker(from)->getPositionX() < marker(from + 1)->getPositionX();
  guide->setRotationSkewY(faceRight ? -180 : 0);
}

void KLMapScene::SetLevelPrometPos() {
  placeGuide(curLevel > kStageCount ? kStageCount : std::max(curLevel - 1, 1));
  if (curLevel <= kStageCount) setMarkerOpen(curLevel, false);
  SetPuNodePosAndRotate(false);
}

int KLMapScene::playableStage() const { return doorIndex >= 0 ? curLevel - 1 : std::min(curLevel, kStageCount); }

// --- after a won stage ----------------------------------------------------------------------

void KLMapScene::SetGameLevelMarkImageMoveToNextLevel(bool walk, bool openPanel) {
  unschedule(&KLMapScene::GoToNextLevelWaitTime);
  openPanelAfterMove = openPanel ? 1 : 0;
  readDoor();
  KLBaseDataCenter::StageNum = playableStage();
  if (doorIndex < 0) {
    if (walk && curLevel <= kStageCount) {
      unschedule(&KLMapScene::SetMoveToNextLevel);
      scheduleOnce(&KLMapScene::SetMoveToNextLevel, 0.8f);
    } else {
      openPanelAfterMove = 0;
    }
  } else {
    // The door panel opens instead of a walk.
    openPanelAfterMove = 1;
    scheduleOnce(&KLMapScene::GoToNextLevelWaitTime, 1.0f);
  }
  SetMagicIsCanClick();
}

void KLMapScene::SetMoveToNextLevel(float) {
  guide->stopAllActions();
  auto* steps = eng::ui::LayoutLoader::createTimeline("GameCsd/Donghua_renwu_zoulu.csb");
  guide->runAction(steps);
  steps->gotoFrameAndPlay(0, 60, true);
  guide->setPosition(marker(curLevel - 1)->getPosition() + kGuideOffset);
  const eng::Vec2 to = marker(curLevel)->getPosition() + kGuideOffset;
  guide->runAction(eng::Sequence::create(eng::MoveTo::create(kWalkSeconds, to),
                                         eng::CallFunc::create([this] { CallBackPlayFeiDieAni(); })));
  setMarkerOpen(curLevel, true);
  SetPuNodePosAndRotate(true);
}

void KLMapScene::CallBackPlayFeiDieAni() {
  guide->stopAllActions();
  ring->setPosition(marker(curLevel)->getPosition() + kRingOffset);
  if (openPanelAfterMove == 1) scheduleOnce(&KLMapScene::GoToNextLevelWaitTime, 0.3f);
}

void KLMapScene::GoToNextLevelWaitTime(float) {
  if (openPanelAfterMove != 1 || isNoviceTaskTeachRunning()) return;
  openPanelAfterMove = -1;
  if (doorIndex >= 0) {
    OpenMagicDoorPanel();
    return;
  }
  // A level start panel the player opened during the walk stays: opened again, it would
  // drop its choices and a press on its start button.
  if (!isPanelShown(MapPanel::GuanKa)) OpenGuanKaPanel(KLBaseDataCenter::StageNum);
}

// --- magic doors ----------------------------------------------------------------------------

void KLMapScene::readDoor() {
  // A wait that ran out, while the map was closed or just now, opened the door.
  if (KLBaseDataCenter::GetMagicDoorCountDownTime() < 0)
    KLBaseDataCenter::RecordMagicDoorPassed(KLBaseDataCenter::GetActiveMagicDoor());
  doorIndex = KLBaseDataCenter::getCurMagicDoorIndex();
}

void KLMapScene::SetMagicIsCanClick() {
  for (int k = 0; k < kMagicDoorCount; ++k) {
    eng::Node* door = levelNodes->getChildByName("MagicDoor_" + std::to_string(k + 1));
    door->getChildByName<eng::ui::Widget*>("OpenMagicDoorPanel")->setTouchEnabled(doorIndex == k);
    if (KLBaseDataCenter::GetMagicDoorStage(k) < curLevel && doorIndex < 0) {
      door->stopAllActions();
      door->getChildByName("Image_2")->setVisible(false);
    }
  }
  // The wait is read from the clock every second, so that time spent
  // minimised counts.
  unschedule(&KLMapScene::CheckMagicDoorTime);
  if (doorIndex >= 0) schedule(&KLMapScene::CheckMagicDoorTime, 1.0f);
}

void KLMapScene::CheckMagicDoorTime(float) {
  readDoor();
  if (doorIndex < 0) MagicDoorUnLock(0);
}

void KLMapScene::MagicDoorUnLock(float) {
  auto* unlocked = eng::Sprite::createWithSpriteFrameName("I_normal_jiesuo.png");
  unlocked->setName("I_normal_jiesuo");
  const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
  unlocked->setPosition(screen.width / 2, screen.height / 2);
  unlocked->setScale(0);
  addChild(unlocked, 30);
  unlocked->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.15f), eng::ScaleTo::create(0.2f, 0.9f),
                                            eng::ScaleTo::create(0.1f, 1.0f), eng::DelayTime::create(0.5f),
                                            eng::RemoveSelf::create()));
  curLevel = KLBaseDataCenter::GetCurMaxPassLevel() + 1;
  SetGameLevelMarkImageMoveToNextLevel(true, true);
}
