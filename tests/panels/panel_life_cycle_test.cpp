// The life cycle all pop-up panels share, on a real layout: open, close and
// clear, reopening while closing, and the class static that never dangles.
#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "game/panels/kl_panel.h"
#include "tests/support/game_test.h"

namespace {

// Makes the base's open and close callable from a test. KLPanel is instantiated with this class,
// so its static Instance is separate from those of the game's panels.
class KLProbePanel : public KLPanel<KLProbePanel> {
 public:
  static KLProbePanel* create() { return eng::createWithInit<KLProbePanel>(); }
  eng::Node* open(const std::string& layout = "GameCsd/MainUI_Set.csb") { return openLayout(layout); }
  // The delay ends between the first and the second frame, which lets the tests see the layout
  // both waiting and gone.
  void close() { closeLayout(0.03f); }
};

class PanelLifeCycle : public gbtest::GameTest {
 protected:
  // The base is set up first, since the panel is created and put into a running scene on top of
  // it.
  void SetUp() override {
    GameTest::SetUp();
    panel = KLProbePanel::create();
    startScene(panel);
  }
  KLProbePanel* panel = nullptr;
};

TEST_F(PanelLifeCycle, OpensWithTheMaskBehindTheLayoutAndClearsAfterTheDelay) {
  EXPECT_EQ(panel->getChildrenCount(), 0u) << "a closed panel is empty";
  eng::Node* root = panel->open();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(panel->getChildrenCount(), 2u);
  EXPECT_EQ(panel->getChildren()[0], panel->getMask());
  EXPECT_EQ(panel->getChildren()[1], root);
  EXPECT_EQ(root->getPosition(), eng::Vec2(240, 426.5f));
  EXPECT_TRUE(panel->isShown());

  // Closing has two steps: the panel and its mask are hidden at once, while the nodes stay until
  // the delay has run. isShown() follows the first step and hasLayout() the second.
  panel->close();
  EXPECT_FALSE(panel->isShown());
  EXPECT_FALSE(panel->getMask()->isVisible());
  EXPECT_TRUE(panel->hasLayout()) << "cleared before its delay";
  frames(1);
  EXPECT_TRUE(panel->hasLayout()) << "cleared before its delay";
  frames(1);
  EXPECT_FALSE(panel->hasLayout());
  EXPECT_EQ(panel->getMask(), nullptr);
  EXPECT_EQ(panel->getChildrenCount(), 0u);
}

TEST_F(PanelLifeCycle, ReopeningWhileClosingClearsTheOldLayoutAndCancelsTheClear) {
  eng::Node* first = panel->open();
  panel->close();
  // Opened with no frame in between, so the clear of the first close is still pending.
  eng::Node* second = panel->open("GameCsd/MainUI_AboutUs.csb");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(panel->getChildrenCount(), 2u) << "the old layout and mask went at once";
  // Far longer than the 0.03 s delay; a clear left over from the first close would have removed
  // the second layout by now.
  advance(0.5f);
  EXPECT_TRUE(panel->isShown()) << "the first close's clear still ran";
}

TEST_F(PanelLifeCycle, AMissingLayoutLeavesThePanelClosedAndNamesTheFile) {
  // A failed open must leave neither a mask nor half a layout behind, only one line in the log.
  EXPECT_EQ(panel->open("GameCsd/MainUI_Nowhere.csb"), nullptr);
  EXPECT_FALSE(panel->hasLayout());
  EXPECT_EQ(panel->getChildrenCount(), 0u);
  EXPECT_EQ(logsMentioning("MainUI_Nowhere"), 1);
}

TEST_F(PanelLifeCycle, InstanceIsTheLatestPanelAndNeverOutlivesIt) {
  EXPECT_EQ(KLProbePanel::Instance, panel);
  KLProbePanel* newer = KLProbePanel::create();
  // Both panels are alive in the same scene now, and the static points to the one created last.
  panel->getParent()->addChild(newer);
  EXPECT_EQ(KLProbePanel::getInstance(), newer);
  newer->removeFromParent();
  frames(1);  // the end of the frame drops the creation's reference
  // The older panel is still alive, yet the static does not fall back to it.
  EXPECT_EQ(KLProbePanel::Instance, nullptr) << "the destroyed panel is still the instance";

  // A panel still alive at a reset (held by someone) is forgotten all the same.
  eng::RefPtr<KLProbePanel> held(KLProbePanel::create());
  EXPECT_EQ(KLProbePanel::Instance, held.get());
  // The reference above keeps the panel from being destroyed, so its destructor cannot be what
  // empties the static here; the reset has to do it.
  eng::runtime::reset();
  EXPECT_EQ(KLProbePanel::Instance, nullptr);
}

}  // namespace
