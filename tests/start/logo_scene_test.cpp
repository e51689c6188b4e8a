// The program's start as a player meets it, headless: the logo prepares the
// save, the switches and the atlases before the first tap, and the tap opens
// the map once.
#include <gtest/gtest.h>

#include "engine/graphics/sprite_frame_cache.h"
#include "engine/services/bridge.h"
#include "engine/services/clock.h"
#include "engine/services/random.h"
#include "engine/services/texture_key.h"
#include "engine/ui/button.h"
#include "game/board/board_visuals.h"
#include "game/data/kl_base_data_center.h"
#include "game/editor/kl_stage_edit.h"
#include "game/map/kl_logo_scene.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_scene.h"
#include "tests/support/game_test.h"

namespace {

constexpr const char* kActivity = "com.mossbell.Frostloop.MyActivity";

class LogoScene : public gbtest::GameTest {
 protected:
  // The layer the player sees in the running scene.
  template <class T>
  static T* shown() {
    eng::Scene* scene = director()->getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().back()) : nullptr;
  }
  // The activity answers the sound question with `on`.
  static void soundAnswer(bool on) {
    eng::bridge::registerStatic(kActivity, "RaVozAvYinXiao", "()Z",
                                [on](eng::bridge::Object, const eng::bridge::Args&) { return eng::bridge::Value(on); });
  }
};

TEST_F(LogoScene, TheFirstLaunchPreparesTheSaveAndTheAtlasesBeforeAnyTap) {
  launch();
  ASSERT_NE(shown<KLLogoScene>(), nullptr);
  EXPECT_EQ(store().getStringForKey("VodoLifeCurValue"), "MjU=");  // "25"
  EXPECT_EQ(store().getStringForKey("VodoZuanShiNum"), "MA==");    // "0"
  EXPECT_FLOAT_EQ(store().getFloatForKey("GameVer"), 1.0f);
  EXPECT_TRUE(KLBaseDataCenter::getMusicSwitch());
  EXPECT_EQ(KLBaseDataCenter::StageNum, 1);
  for (const char* atlas : kUiAtlases) EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->isLoaded(atlas)) << atlas;
  EXPECT_TRUE(eng::textureKey().has_value());
  EXPECT_EQ(logsMentioning("not found"), 0) << "the logo asked for an asset that is not there";
}

TEST_F(LogoScene, ASecondLaunchKeepsTheSave) {
  launch();
  KLBaseDataCenter::setZuanShiNum(40, true);
  KLBaseDataCenter::setMusicSwitch(false);
  SetUp();  // a new process on the same save file
  launch();
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), 40);
  EXPECT_FALSE(KLBaseDataCenter::getMusicSwitch());
}

TEST_F(LogoScene, TheActivitysSoundAnswerOverridesBothStoredSwitches) {
  KLBaseDataCenter::init();
  KLBaseDataCenter::setSoundSwitch(true);
  soundAnswer(false);
  launch();
  EXPECT_FALSE(KLBaseDataCenter::getMusicSwitch());
  EXPECT_FALSE(KLBaseDataCenter::getSoundSwitch());
}

TEST_F(LogoScene, TheTapCopiesTheStoredSwitchesAndOpensTheMapOnceForManyFingers) {
  launch();
  KLBaseDataCenter::setSoundSwitch(false);
  touchBegan({100, 400}, 0);
  KLMapScene* first = KLMapScene::Instance;
  ASSERT_NE(first, nullptr);
  touchBegan({300, 400}, 1);
  EXPECT_EQ(KLMapScene::Instance, first) << "a second finger built another map";
  EXPECT_TRUE(KLMapScene::isPlayMusic);
  EXPECT_FALSE(KLMapScene::isPlaySound);
  touchEnded({100, 400}, 0);
  touchEnded({300, 400}, 1);
  frames(1);
  EXPECT_EQ(shown<KLMapScene>(), first);

  // The map's own touch listeners were made after the logo removed its own.
  auto* menu = find<eng::ui::Button>("Btn_Menu");
  ASSERT_NE(menu, nullptr);
  touchBegan(eng::worldCentre(menu));
  EXPECT_EQ(menu->getLook(), eng::ui::Button::Look::PRESSED);
}

TEST_F(LogoScene, AFixedSeedWinsOverTheClock) {
  launch();
  const long first = eng::rng::lrand48();
  SetUp();  // a new process
  eng::clock::setLocal(2027, 1, 2, 3, 4, 5);  // another moment: the seed alone decides
  launch();
  EXPECT_EQ(eng::rng::lrand48(), first);
}

TEST_F(LogoScene, TheTwoEntriesSetTheEditorFlagAndActOnTouchEndOnly) {
  launch();
  auto* logo = shown<KLLogoScene>();
  ASSERT_NE(logo, nullptr);
  logo->button2(nullptr, 0);  // touch began: nothing
  frames(1);
  EXPECT_EQ(shown<KLLogoScene>(), logo);
  logo->button2(nullptr, 2);
  frames(1);
  EXPECT_NE(shown<KLStageEdit>(), nullptr);
  EXPECT_TRUE(KLGameScene::isEdite());
  KLLogoScene::openMap();
  frames(1);
  EXPECT_NE(shown<KLMapScene>(), nullptr);
  EXPECT_FALSE(KLGameScene::isEdite());
}

}  // namespace
