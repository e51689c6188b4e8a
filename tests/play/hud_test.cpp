// The HUD the controller keeps: the target counters in their slots with their pictures, and
// the score bar's stars.
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "game/data/kl_base_data_center.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_stage_targets.h"
#include "tests/play/play_fixture.h"

namespace {

TEST_F(PlayTest, TargetCountersTakeTheirSlotsInImageOrderAndShowTheirPicturesOnceFlownIn) {
  struct Case {
    int stage;
    std::vector<int> images;
    std::vector<float> xs;
  } cases[] = {
      {1, {0}, {0}},
      {2, {0, 4}, {-55, 55}},
      {14, {2, 4, 8}, {-100, 0, 100}},
      {39, {1, 3, 5, 8}, {-125, -35, 55, 145}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    SetUp();
    prepareSave(c.stage);
    enterStage(c.stage);
    const auto& counters = game()->getTargetNode()->getChildren();
    ASSERT_EQ(counters.size(), c.images.size());
    for (std::size_t k = 0; k < counters.size(); ++k) {
      EXPECT_EQ(counters[k]->getTag(), c.images[k]);
      EXPECT_EQ(counters[k]->getPosition(), eng::Vec2(c.xs[k], 253));
      EXPECT_FALSE(counters[k]->getChildByName("TargetImage")->isVisible()) << "shown before its copy lands";
    }
    ASSERT_TRUE(waitForPlay());
    for (eng::Node* counter : counters) {
      // A colour plate ends full; the meteor shows its whole picture.
      const bool meteor = counter->getTag() == kMeteorImage;
      auto* picture = counter->getChildByName<eng::ui::ImageView*>(meteor ? "TargetImage" : "Full");
      ASSERT_NE(picture, nullptr) << "image " << counter->getTag();
      EXPECT_TRUE(picture->isVisible());
      EXPECT_EQ(picture->getPicture().name,
                meteor ? "UI_P_game_yunshi01.png" : std::string(targetImageTable[counter->getTag()]) + "_1.png");
      EXPECT_EQ(counterShown(counter->getTag()), board()->getNeedToRemoveSprite(counter->getTag()));
    }
  }
}

// A board of a small three-star score: one frame's step of the bar passes two thresholds.
TEST_F(PlayTest, EveryStarLightsWhenOneStepOfTheBarPassesTwoThresholds) {
  launch();
  KLBaseDataCenter::StageNum = 21;
  std::array<int, 49> plain{};
  std::array<int, 49> pieces;
  for (int i = 0; i < 49; ++i) pieces[i] = (i / 7 + i % 7 * 2) % 5;
  const int targets[kTargetCount] = {10};
  auto* boardLayer = KLGameLayer::create();
  auto* controller = KLGameScenePanelManger::create();
  boardLayer->setHooks(controller->boardHooks());
  ASSERT_TRUE(boardLayer->initStage(7, 7, 60, 20, 5, 5, targets, plain.data(), plain.data(), plain.data(),
                                    pieces.data()));
  controller->setGameLayer(boardLayer, 21);
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(boardLayer);
  scene->addChild(controller);
  director()->replaceScene(scene);
  frames(1);
  boardLayer->setTotolScore(1000);  // far behind: the bar moves 30 a frame
  frames(5);
  EXPECT_EQ(controller->getStarsShown(), 3);
  EXPECT_EQ(find<eng::ui::LoadingBar>("LoadingBar_3")->getPercent(), 100);
  int lit = 0;
  for (eng::Node* child : KLGameScenePanelManger::MainNode->getChildren()) lit += child->getName() == "Node_StarAnimation";
  EXPECT_EQ(lit, 3);
}

}  // namespace
