// The HUD the controller keeps: the target counters in their slots with their pictures, and
// the score bar's stars.
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_stage_targets.h"
#include "game/play/kl_game_scene.h"
#include "tests/play/play_fixture.h"
#include "tools/playtest/players.h"

namespace {

// Checks that the HUD agrees with the board behind it: target counters in their slots, stars along
// the score bar, the move count of a test play and the ticks on finished targets. Two tests enter
// real stages through the fixture and compare the counters before and after play; the other two
// build a board from small arrays, so the score or the first move is under their control.
// Animations and falling pieces need frames to finish, so the tests step frames before they read a
// result.
TEST_F(PlayTest, TargetCountersTakeTheirSlotsInImageOrderAndShowTheirPicturesOnceFlownIn) {
  // Images are the counters' tags in rising order, xs their places in the target node. Two
  // counters stand 110 apart, three 100 and four 90.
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
    // The framework has already run this once before the body; running it again for each stage
    // keeps the previous stage's game out of the next case.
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
    // By now the pictures have flown in, so the same counters are checked again for visibility,
    // picture and number.
    for (eng::Node* counter : counters) {
      // A colour plate ends full; the meteor shows its whole picture.
      const bool meteor = counter->getTag() == kMeteorImage;
      // A colour counter shows its child "Full" and the meteor its "TargetImage", so the node to
      // look up depends on the tag.
      auto* picture = counter->getChildByName<eng::ui::ImageView*>(meteor ? "TargetImage" : "Full");
      ASSERT_NE(picture, nullptr) << "image " << counter->getTag();
      EXPECT_TRUE(picture->isVisible());
      EXPECT_EQ(picture->getPicture().name,
                meteor ? "UI_P_game_yunshi01.png" : std::string(targetImageTable[counter->getTag()]) + "_1.png");
      // The number on the plate must be what the board still needs, not a figure the HUD keeps by
      // itself.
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
  // The colour is (row + 2 * column) % 5: neighbours differ by 2 along a row and by 1 down a
  // column, so no two equal pieces touch at the start.
  for (int i = 0; i < 49; ++i) pieces[i] = (i / 7 + i % 7 * 2) % 5;
  const int targets[kTargetCount] = {10};
  auto* boardLayer = KLGameLayer::create();
  auto* controller = KLGameScenePanelManger::create();
  // The hooks go in before the stage is set up, so that anything the board reports from then on
  // has the controller to go to.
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
  // Five frames at 30 move the bar by 150 at most, far short of 1000, so three stars and a full
  // bar show that it had passed the last threshold by then.
  frames(5);
  EXPECT_EQ(controller->getStarsShown(), 3);
  EXPECT_EQ(find<eng::ui::LoadingBar>("LoadingBar_3")->getPercent(), 100);
  // The stars shown could read 3 even if a threshold had been jumped over without its animation,
  // so the animation nodes are counted as well, one for each star.
  int lit = 0;
  for (eng::Node* child : KLGameScenePanelManger::MainNode->getChildren()) lit += child->getName() == "Node_StarAnimation";
  EXPECT_EQ(lit, 3);
}

// The editor's test play counts moves unless its stage number is a timed one.
TEST_F(PlayTest, TestPlayCountsTheMovesOfItsStage) {
  launch();
  std::array<int, 25> plain{};
  // No equal pieces touch, but a move exists: swapping cells 5 and 6 lines up three 0s in the
  // first column.
  std::array<int, 25> pieces = {0, 1, 2, 3, 4, 1, 0, 3, 4, 2, 0, 2, 1, 0, 3, 4, 3, 0, 2, 1, 2, 4, 3, 1, 0};
  const int targets[kTargetCount] = {30};
  // The switch and the stage data are static and createScene takes no arguments, so both have to
  // be set before the scene is made.
  KLGameScene::setEdite(true);
  KLGameScene::setTestSceneData(3, 10, 2000, 5, 5, 5, 5, targets, plain.data(), plain.data(), plain.data(),
                                pieces.data());
  startScene();
  director()->replaceScene(KLGameScene::createScene());
  frames(2);
  KLGameLayer* testBoard = nullptr;
  // The board is looked up among the children of the scene's first child; the pointer is null
  // after the loop if none of them is a board.
  for (eng::Node* child : director()->getRunningScene()->getChildren().front()->getChildren())
    if ((testBoard = dynamic_cast<KLGameLayer*>(child))) break;
  ASSERT_NE(testBoard, nullptr);
  EXPECT_EQ(testBoard->getStageNum(), 3);
  // Waits at most 300 frames, so a board that never settles cannot hang the test.
  for (int i = 0; i < 60 * 5 && !testBoard->isSettled(); ++i) frames(1);
  const int moves = testBoard->getMoveCount();
  const auto ranked = playtest::GreedyPlayer::ranked(playtest::GridModel::fromBoard(*testBoard), dice);
  ASSERT_FALSE(ranked.empty());
  // Cells are numbered row by row, five to a row: cell 7 is row 1, column 2.
  const auto at = [&](int cell) { return testBoard->positionOfItem(cell / 5, cell % 5); };
  touchBegan(at(ranked[0].from));
  touchMoved(at(ranked[0].to));
  touchEnded(at(ranked[0].to));
  // A pending move has to be waited out as well, since the board may still look settled before the
  // swap takes effect.
  for (int i = 0; i < 60 * 5 && (testBoard->isMovePending() || !testBoard->isSettled()); ++i) frames(1);
  EXPECT_EQ(testBoard->getMoveCount(), moves - 1);
  KLGameScene::setEdite(false);
}

}  // namespace

namespace {

// A target done shows a tick on its plate, a colour (whose plate is eaten up) as well as the
// meteor (whose picture stays).
TEST_F(PlayTest, EveryTargetDoneShowsATickOnItsPlate) {
  prepareSave(13);
  enterStage(13);
  ASSERT_TRUE(waitForPlay());
  const std::vector<eng::Node*> counters = game()->getTargetNode()->getChildren();
  ASSERT_EQ(counters.size(), 2u) << "green pieces and meteor blocks";
  // The ticks must be hidden at the start, or finding them at the end would prove nothing.
  for (eng::Node* counter : counters) EXPECT_FALSE(counter->getChildByName("TargetDone")->isVisible());
  ASSERT_TRUE(playUntilDecided(100));
  // A decided stage may also be a lost one, and only a win means that every target was met.
  ASSERT_TRUE(game()->isStageWon()) << "the greedy player lost stage 13";
  frames(2);
  for (eng::Node* counter : counters) {
    SCOPED_TRACE(counter->getTag());
    EXPECT_TRUE(counter->getChildByName("TargetDone")->isVisible());
  }
}

}  // namespace
