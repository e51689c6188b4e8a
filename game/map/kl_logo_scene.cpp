/*
 * Carries the program from its first picture to the next scene. init sets the texture key and the
 * random seed before loadShow, which puts the picture and prompt up first and only then prepares
 * the stored data and atlases. A press, openMap and openEditor each end in replaceScene, so they
 * differ only in what they set beforehand.
 */
#include "game/map/kl_logo_scene.h"

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/event_listener.h"
#include "engine/graphics/sprite.h"
#include "engine/services/bridge.h"
#include "engine/ui/text.h"
#include "game/board/board_visuals.h"
#include "game/data/game_switches.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_base_tools.h"
#include "game/data/kl_string_manger.h"
#include "game/editor/kl_stage_edit.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/panel_widgets.h"
#include "game/play/kl_game_scene.h"
#include "game/play/use_android_api.h"

eng::Scene* KLLogoScene::createScene() { return eng::Scene::createWith(create()); }

KLLogoScene* KLLogoScene::create() { return eng::createWithInit<KLLogoScene>(); }

bool KLLogoScene::init() {
  if (!Layer::init()) return false;
  // Must come before loadShow, which creates the first sprite and loads the UI atlases.
  KLBaseTools::setZipKeyValue();
  KLBaseTools::setTimeSrand();
  loadShow();
  KLPlayMusic::init();
  return true;
}

void KLLogoScene::loadShow() {
  SetTitleImage();
  KLBaseDataCenter::init();
  // Without the activity's answer the stored switches stand.
  const char* activity = UseAndroidApi::kActivityClass;
  if (eng::bridge::getStaticMethodInfo(activity, kSoundQuestion, "()Z")) {
    const bool on = eng::bridge::callStaticBooleanMethod(activity, kSoundQuestion, "()Z");
    // One yes or no sets both switches, so stored music and sound choices that differ become equal
    // whenever the activity has the method.
    KLBaseDataCenter::setMusicSwitch(on);
    KLBaseDataCenter::setSoundSwitch(on);
  }
  loadUiAtlases();
}

void KLLogoScene::SetTitleImage() {
  auto* background = eng::Sprite::create(kBackground);
  // The middle of the 480 x 853 design area: 480 / 2 = 240 and 853 / 2 = 426.5.
  background->setPosition(240, 426.5f);
  addChild(background, 0, kBackgroundTag);

  auto* prompt = eng::ui::Text::create(KLStringManger::getString(kPromptTextId), kPromptFont, 30);
  prompt->setPosition(240, 100);
  klpanels::AddFontShow(prompt);
  prompt->runAction(eng::RepeatForever::create(eng::Blink::create(1.5f, 1)));
  addChild(prompt);

  auto* touches = eng::EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

bool KLLogoScene::onTouchBegan(eng::Touch*, eng::Event*) {
  auto* director = eng::Director::getInstance();
  // Before the map exists, so that its own listeners stay and a second
  // finger finds nothing to start.
  director->getEventDispatcher()->removeAllEventListeners();
  // Copied at the press, once loadShow has settled the switches, and before the map is created.
  kldata::isPlayMusic = KLBaseDataCenter::getMusicSwitch();
  kldata::isPlaySound = KLBaseDataCenter::getSoundSwitch();
  director->replaceScene(KLMapScene::createScene());
  return true;
}

void KLLogoScene::button1(eng::Ref*, int eventType) {
  if (eventType == 2) openMap();
}

void KLLogoScene::button2(eng::Ref*, int eventType) {
  if (eventType == 2) openEditor();
}

void KLLogoScene::openMap() {
  // Set before the scene is created, and needed even for false: an earlier openEditor leaves the
  // flag true.
  KLGameScene::setEdite(false);
  eng::Director::getInstance()->replaceScene(KLMapScene::createScene());
}

void KLLogoScene::openEditor() {
  KLGameScene::setEdite(true);
  eng::Director::getInstance()->replaceScene(KLStageEdit::createScene());
}
