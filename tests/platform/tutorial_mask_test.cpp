// The tutorials' dimming on the real renderer: on every step of the stage tutorials the
// screen is dimmed everywhere but through the step's holes, where it shows as it would with
// no mask at all; the mask's hole pictures themselves never show.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/graphics/clipping_node.h"
#include "engine/services/clock.h"
#include "engine/services/random.h"
#include "engine/services/settings_store.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_teach.h"
#include "game/play/kl_game_teach_steps.h"
#include "tests/platform/platform_fixture.h"

namespace eng::platform::test {
namespace {

// The mask's black at 150 of 255 over what lies below.
constexpr float kDimmed = 1 - 150 / 255.0f;

class TutorialMaskTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    clock::setLocal(2026, 3, 10, 12, 0, 0);
    rng::setFixedSeed(7);
    rng::srand48(7);
    KLAppDelegate::setUpEngine();
  }
  void TearDown() override {
    PlatformTest::TearDown();
    SettingsStore::closeShared();
  }

  // Stage `stage` started on a save where every stage below it is passed and its tutorial is due.
  void start(int stage) {
    SettingsStore::closeShared();
    Director::getInstance()->reset();
    window().attach();
    std::string error;
    ASSERT_TRUE(SettingsStore::openShared((save / ("settings" + std::to_string(stage) + ".db")).string(), &error))
        << error;
    KLAppDelegate().applicationDidFinishLaunching();
    KLMapScene::isPlayMusic = KLMapScene::isPlaySound = false;
    for (int passed = 1; passed < stage; ++passed) KLBaseDataCenter::SavePassLevelData({passed, true, 3});
    KLBaseDataCenter::setXinShouTaskGameTeach();
    KLBaseDataCenter::StageNum = stage;
    Director::getInstance()->replaceScene(KLGameScene::createScene());
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) window().stepFrame(1.0f / 60);
  }
  // The frame as drawn, and the same frame with the tutorial's mask left out.
  static std::pair<render::Image, render::Image> withAndWithoutMask() {
    ClippingNode* mask = nullptr;
    for (Node* child : KLGameTeach::Instance->getChildren())
      if (auto* clip = dynamic_cast<ClippingNode*>(child)) mask = clip;
    if (!mask) return {};
    window().stepFrame(0);
    render::Image with = window().renderer().readFrame();
    mask->setVisible(false);
    window().stepFrame(0);
    render::Image without = window().renderer().readFrame();
    mask->setVisible(true);
    return {std::move(with), std::move(without)};
  }
  void swap(TeachCell from, TeachCell to) {
    KLGameLayer* board = KLGameScenePanelManger::m_GameLayer;
    EventDispatcher& input = *Director::getInstance()->getEventDispatcher();
    const Vec2 a = board->convertToWorldSpace(board->positionOfItem(from.row, from.col));
    const Vec2 b = board->convertToWorldSpace(board->positionOfItem(to.row, to.col));
    input.injectTouchBegan(0, a);
    steps(1);
    input.injectTouchMoved(0, b);
    steps(1);
    input.injectTouchEnded(0, b);
    steps(3 * 60);
  }

  TempDir save;
};

// Whether a pixel (from the bottom) lies in one of the boxes, grown by a margin for the
// pictures' soft edges.
bool within(const std::vector<Rect>& boxes, int x, int y) {
  constexpr float kMargin = 8;
  for (const Rect& r : boxes)
    if (x >= r.getMinX() - kMargin && x <= r.getMaxX() + kMargin && y >= r.getMinY() - kMargin &&
        y <= r.getMaxY() + kMargin)
      return true;
  return false;
}

TEST_F(TutorialMaskTest, EveryStepDimsAllButItsHoles) {
  for (int stage : {1, 2, 3, 4, 5, 8, 18}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    start(stage);
    steps(4 * 60);
    for (int number = 1; KLGameTeach::Instance && KLGameTeach::Instance->isActive(); ++number) {
      SCOPED_TRACE("step " + std::to_string(number));
      ASSERT_EQ(KLGameTeach::Instance->getStep(), number);
      const TeachStep* step = teachStep(GameTeachLevel, stage, number);
      ASSERT_NE(step, nullptr);
      const auto [with, without] = withAndWithoutMask();
      ASSERT_FALSE(with.rgba.empty()) << "no mask";

      // What stands over the mask (the text box, the hand) and what the holes uncover.
      std::vector<Rect> over{KLGameTeach::Instance->getTextBoxRect()}, holes;
      if (Node* hand = KLGameTeach::Instance->getChildByName("handAni")) over.push_back(hand->getBoundingBox());
      for (Node* child : KLGameTeach::Instance->getChildren())
        if (auto* clip = dynamic_cast<ClippingNode*>(child))
          for (Node* picture : clip->getStencil()->getChildren()) holes.push_back(picture->getBoundingBox());

      int dimmed = 0, shownAsIs = 0;
      for (int y = 0; y < with.height; y += 3)
        for (int x = 0; x < with.width; x += 3) {
          if (within(over, x, y)) continue;
          const Color4B a = at(with, x, y), b = at(without, x, y);
          if (within(holes, x, y)) {
            // The centre of a hole shows what lies below, as if there were no mask.
            for (const Rect& h : holes)
              if (std::abs(x - h.getMidX()) < 4 && std::abs(y - h.getMidY()) < 4) {
                EXPECT_TRUE(near(a, b)) << "hole centre (" << x << ", " << y << ")";
                ++shownAsIs;
              }
            continue;
          }
          const Color4B expected{uint8_t(b.r * kDimmed + 0.5f), uint8_t(b.g * kDimmed + 0.5f),
                                 uint8_t(b.b * kDimmed + 0.5f), 255};
          ASSERT_TRUE(near(a, expected)) << "not dimmed at (" << x << ", " << y << ") from the bottom";
          ++dimmed;
        }
      EXPECT_GT(dimmed, 1000);
      if (!holes.empty()) EXPECT_GT(shownAsIs, 0) << "no hole centre was checked";

      if (step->waits == TeachEvent::NextButton)
        KLGameTeach::GotoNextGameTeachBtn(TeachEvent::NextButton);
      else if (step->waits == TeachEvent::GuidedSwap)
        swap(step->hand.from, step->hand.to);
      else
        break;
      steps(30);
    }
  }
}

}  // namespace
}  // namespace eng::platform::test
