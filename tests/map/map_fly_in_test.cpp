// Rewards and payments as the map shows them: the currencies and items the
// caller stored fly in without being credited again, the stage start pays
// once however often it is pressed and hands over to the game with nothing
// of the map left running, and a map left alone stays flat.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/services/clock.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/year_clock.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "tests/map/map_fixture.h"

namespace gbtest {
namespace {

using eng::ui::TouchEventType;

class MapFlyIns : public MapTest {
 protected:
  // The texts of every bitmap-font label shown.
  static std::vector<std::string> floatingTexts() {
    std::vector<std::string> out;
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
      if (auto* label = dynamic_cast<eng::ui::TextBMFont*>(node); label && eng::isShown(label))
        out.push_back(label->getString());
      for (eng::Node* child : node->getChildren()) walk(child);
    };
    walk(director()->getRunningScene());
    return out;
  }
  static bool floating(const std::string& text) {
    for (const std::string& t : floatingTexts())
      if (t == text) return true;
    return false;
  }
  // The fly-in icon of an identifier (its picture carries the name).
  static eng::Node* icon(const std::string& id) {
    eng::Node* picture = find(id);
    return picture ? picture->getParent() : nullptr;
  }
  static bool inGame() { return KLGameScenePanelManger::Instance != nullptr; }
};

TEST_F(MapFlyIns, AWinsRewardsFlyInToTheHeaderWithoutBeingCreditedAgain) {
  KLBaseDataCenter::init();
  KLBaseDataCenter::setLifeCurValue(5, false);
  launch();
  // The win panel stores its rewards, then returns to a new map that shows them.
  KLBaseDataCenter::setLifeCurValue(5, true);
  KLBaseDataCenter::setJinBiNum(300, true);
  director()->replaceScene(KLMapScene::createScene());
  map()->SetGameOverGetIteam(2, {{kStaminaId, 5}, {kGoldId, 300}});
  frames(1);
  ASSERT_TRUE(icon(kStaminaId));
  ASSERT_TRUE(icon(kGoldId));
  EXPECT_NEAR(icon(kStaminaId)->getPositionX(), 240 - 50, 1) << "the hop moves by 10 in all";
  EXPECT_NEAR(icon(kGoldId)->getPositionX(), 240, 1);
  advance(0.3f);
  EXPECT_EQ(text("Text_TiLi"), "20/25") << "the header counts them in as they land";
  EXPECT_EQ(text("Text_"), "0");

  advance(1.35f);  // 1.65 s: both have landed and shrink
  EXPECT_EQ(icon(kStaminaId)->getPosition(), eng::Vec2(90, 808));
  EXPECT_EQ(icon(kGoldId)->getPosition(), eng::Vec2(390, 808));
  EXPECT_EQ(text("Text_"), "0");
  advance(0.3f);  // shrunk: the amounts rise from the header
  EXPECT_TRUE(floating("+5"));
  EXPECT_TRUE(floating("+300"));
  EXPECT_EQ(text("Text_TiLi"), "25/25");
  EXPECT_EQ(text("Text_"), "300");

  advance(2.0f);
  EXPECT_FALSE(icon(kStaminaId));
  EXPECT_FALSE(floating("+300"));
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 25);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 300) << "the fly-in credited the gold again";
  EXPECT_FALSE(inGame());
}

TEST_F(MapFlyIns, ADiamondPaymentFlyingOutStartsNoStage) {
  KLBaseDataCenter::init();
  KLBaseDataCenter::setZuanShiNum(5, true);
  openMap();
  advance(1.0f);
  KLBaseDataCenter::setZuanShiNum(5, false);  // the door panel pays
  map()->SetGameOverGetIteam(1, {{kDiamondId, -5}});
  EXPECT_EQ(icon(kDiamondId)->getPosition(), eng::Vec2(240 - 50, 426.5f));
  advance(4.0f);
  EXPECT_FALSE(inGame());
  EXPECT_NE(map(), nullptr);
  EXPECT_EQ(text("Text_JinKuai"), "0");
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), 0);
}

TEST_F(MapFlyIns, AnItemFliesToTheMenuWhichBouncesOnceAtATime) {
  KLBaseDataCenter::init();
  KLBaseDataCenter::SaveDaoJu("CrossBomb", 2, true);
  openMap();
  advance(1.0f);
  map()->SetGetDaoJuIteam({"CrossBomb", 2});
  advance(0.1f);
  map()->SetGetDaoJuIteam({"CrossBomb", 2});
  advance(1.55f);  // the first has arrived, the menu bounces
  eng::Node* menu = find("Btn_Menu");
  EXPECT_NE(menu->getActionByTag(10101), nullptr);
  advance(0.6f);  // past the end of the first bounce; the second arrived during it
  EXPECT_EQ(menu->getActionByTag(10101), nullptr) << "the second arrival started another bounce";
  EXPECT_FLOAT_EQ(menu->getScale(), 0.7f);
  advance(1.0f);
  EXPECT_FALSE(find("CrossBomb"));
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("CrossBomb"), 2);
}

TEST_F(MapFlyIns, TheStageStartPaysOnceAtThePressAndHandsOverWhenTheMinusFiveHasRisen) {
  pass(3);
  openMap();
  advance(1.0f);
  map()->startGame(nullptr, TouchEventType::ENDED);
  map()->startGame(nullptr, TouchEventType::ENDED);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 20) << "paid twice, or not at the press";
  EXPECT_EQ(intOnDisk("LifeCurValue"), 20);
  EXPECT_DOUBLE_EQ(doubleOnDisk("LastTiLiCountDownTime"), kldata::yearSecondNow()) << "the ten minutes start now";
  ASSERT_TRUE(icon(kStaminaId));
  EXPECT_EQ(icon(kStaminaId)->getPosition(), eng::Vec2(240, 426.5f - 220));
  EXPECT_EQ(text("Text_TiLi"), "25/25");

  clearSounds();
  ASSERT_TRUE(tap("Btn_Menu"));
  back();
  EXPECT_EQ(count("clickbutten.mp3"), 0) << "a button acted during the hand-over";

  advance(2.0f);
  EXPECT_TRUE(floating("-5"));
  EXPECT_EQ(text("Text_TiLi"), "20/25");
  EXPECT_FALSE(inGame());
  advance(0.6f);
  EXPECT_TRUE(inGame());
  EXPECT_EQ(map(), nullptr);
  frames(1);
  EXPECT_NE(dynamic_cast<KLGameScene*>(director()->getRunningScene()->getChildren().back()), nullptr);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 20);
}

TEST_F(MapFlyIns, NothingOfTheMapOutlivesTheHandOverAndTheWayBackLeavesNothingBehind) {
  pass(39);  // the task countdown, a door's watch
  KLBaseDataCenter::SaveMagicCountDownTime();
  openMap();
  advance(1.5f);
  std::size_t live[2] = {};
  for (int round = 0; round < 2; ++round) {
    map()->startGame(nullptr, TouchEventType::ENDED);  // the stamina countdown starts too
    advance(3.0f);
    ASSERT_TRUE(inGame());
    const int stamina = KLBaseDataCenter::getLifeCurValue();
    // Long enough for every countdown of the map to have something to do.
    eng::clock::advance(3 * 3600);
    advance(1.5f);
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), stamina) << "the old map's countdown still ran";
    EXPECT_EQ(KLBaseDataCenter::loadDataByKey("CurMagicPassNum"), round)
        << "the old map's door watch still ran";
    KLGameScenePanelManger::Instance->GameOverBackToMainUI();
    frames(1);
    ASSERT_NE(map(), nullptr);
    advance(1.5f);
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 25) << "the new map counts the time away";
    live[round] = eng::Ref::getLiveCount();
  }
  EXPECT_EQ(live[1], live[0]) << "a round trip to the game left objects behind";
}

TEST_F(MapFlyIns, AMapLeftRunningStaysFlat) {
  pass(12);
  KLBaseDataCenter::setLifeCurValue(7, false);  // the stamina countdown runs
  openMap();
  live(25);  // the clouds on their second way down
  const std::size_t before = eng::Ref::getLiveCount();
  live(50);  // 3000 frames
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

}  // namespace
}  // namespace gbtest
