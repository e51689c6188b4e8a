// The settings panel with help and about behind it, and the exit dialog of the back key,
// whose confirmation hands the exit to the activity.
#include <gtest/gtest.h>

#include <functional>

#include "engine/services/bridge.h"
#include "game/panels/kl_about_us_panel.h"
#include "game/panels/kl_feed_back_panel.h"
#include "game/panels/kl_help_panel.h"
#include "game/panels/kl_open_set_panel.h"
#include "game/play/use_android_api.h"
#include "tests/panels/panel_fixture.h"

namespace gbtest {
namespace {

class SettingsAndExit : public PanelTest {
 protected:
  // The activity's side of the exit, as the desktop program installs it: here it counts.
  void installActivity() {
    const eng::bridge::Object activity = eng::bridge::newObject(UseAndroidApi::kActivityClass);
    eng::bridge::registerStatic(UseAndroidApi::kActivityClass, "rtnActivity", "()Ljava/lang/Object;",
                                [activity](eng::bridge::Object, const eng::bridge::Args&) { return activity; });
    eng::bridge::registerMethod(UseAndroidApi::kActivityClass, "RaVozAvGameExit", "()V",
                                [this, activity](eng::bridge::Object self, const eng::bridge::Args&) {
                                  // The comparison adds 1 only if the call arrives on the very
                                  // object that rtnActivity returned; a call on another object
                                  // leaves the count as it was.
                                  exits += self == activity;
                                  return eng::bridge::Value{};
                                });
  }
  int exits = 0;
};

TEST_F(SettingsAndExit, TheMenusSettingsLeadToHelpAndAboutAndEachClosesByItsCross) {
  openMapAt(3);
  ASSERT_TRUE(tap("Btn_Menu"));
  advance(0.4f);
  ASSERT_TRUE(tap("Btn_Set"));
  advance(0.4f);
  ASSERT_TRUE(KLOpenSetPanel::getInstance()->isShown());
  EXPECT_FALSE(shown("MenuBackImage")) << "the menu stays open under the settings";

  const struct {
    const char* button;
    std::function<bool()> open;
    const char* close;
  } ways[] = {
      {"Btn_Feedback", [] { return KLHelpPanel::getInstance()->isShown(); }, "Btn_CloseHelpPanel"},
      {"Btn_AboutUs", [] { return KLAboutUsPanel::getInstance()->isShown(); }, "Btn_CloseAboutUs"},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.button);
    // Earlier taps clicked as well, so the record is emptied to make the count below belong to
    // this one button.
    clearSounds();
    ASSERT_TRUE(tap(way.button));
    advance(0.3f);
    EXPECT_TRUE(way.open());
    // The names mislead here: Btn_Feedback opens the help panel, while KLFeedBackPanel is the exit
    // dialog.
    EXPECT_FALSE(KLFeedBackPanel::getInstance()->isShown()) << "the help button opened the exit dialog";
    EXPECT_TRUE(KLOpenSetPanel::getInstance()->isShown()) << "the settings went";
    EXPECT_EQ(count("clickbutten.mp3"), 1);
    ASSERT_TRUE(tap(way.close));
    advance(0.1f);
    EXPECT_FALSE(way.open());
  }
  ASSERT_TRUE(tap("Btn_CloseSet"));
  advance(0.1f);
  EXPECT_FALSE(KLOpenSetPanel::getInstance()->hasLayout());
}

TEST_F(SettingsAndExit, TheBackKeyTwiceGivesOneExitDialogAndCancelLeavesTheMapRunning) {
  installActivity();
  openMapAt(3);
  back();
  // No frame runs between the two presses, so the second arrives before the dialog has had any
  // time to open.
  back();
  advance(0.3f);
  KLFeedBackPanel* dialog = KLFeedBackPanel::getInstance();
  ASSERT_TRUE(dialog->isShown());
  // A single dialog accounts for two children, its layout and its mask; a second opening would add
  // to them.
  EXPECT_EQ(dialog->getChildrenCount(), 2u) << "two dialogs, or their masks, one over the other";
  ASSERT_TRUE(tap("Btn_Cancle"));
  advance(0.1f);
  EXPECT_FALSE(dialog->hasLayout());
  EXPECT_EQ(exits, 0);
  ASSERT_NE(map(), nullptr);
  ASSERT_TRUE(tapMarker(3)) << "the map does not take taps after the dialog";
}

TEST_F(SettingsAndExit, ConfirmingTheExitAsksTheActivityOnceAndWithoutItNothingHappens) {
  openMapAt(3);
  back();
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_Sure"));
  EXPECT_EQ(exits, 0);
  EXPECT_NE(map(), nullptr);
  EXPECT_EQ(count("clickbutten.mp3"), 1);

  installActivity();
  // The first confirmation left the dialog open, so the same button can be pressed again now that
  // an activity is registered.
  ASSERT_TRUE(tap("Btn_Sure"));
  EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace gbtest
