// The map as it builds and as a player first handles it: the markers near
// the current stage filled at once and the rest half a second later, the
// scroll, the guide, a second of inertia, the menu, the switches, the back
// key and the button for more games.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/node_path.h"
#include "engine/services/bridge.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/kl_base_data_center.h"
#include "game/play/use_android_api.h"
#include "tests/map/map_fixture.h"

namespace gbtest {
namespace {

constexpr const char* kClick = "clickbutten.mp3";

class MapBuild : public MapTest {
 protected:
  // The marker shows its own number (an unfilled one keeps the layout's "1").
  static bool filled(int stage) {
    // seekNodeByName also reaches a hidden label, which find() does not: marker 2 on a fresh map
    // is filled, and yet find("2/Level_Num") gives null.
    auto* number = eng::ui::seekNodeByName<eng::ui::Text>(marker(stage), "Level_Num");
    return number && number->getString() == std::to_string(stage);
  }
  static bool musicStarted(const eng::RecordingAudio& audio) {
    for (const eng::AudioCall& call : audio.calls())
      if (call.op == eng::AudioCall::PlayMusic) return true;
    return false;
  }
};

TEST_F(MapBuild, AFreshMapFillsFortyMarkersAtOnceTheRestHalfASecondLaterAndWaitsASecondForTaps) {
  openMap();
  ASSERT_NE(map(), nullptr);
  EXPECT_TRUE(musicStarted(*audio));
  for (int stage = 1; stage <= 40; ++stage) EXPECT_TRUE(filled(stage)) << stage;
  EXPECT_FALSE(filled(41));
  EXPECT_FALSE(filled(120));
  EXPECT_TRUE(markerOpen(1));
  EXPECT_FALSE(markerOpen(2));
  EXPECT_EQ(text("1/Level_Num"), "1");
  EXPECT_EQ(find("2/Level_Num"), nullptr) << "a stage not reached shows no number";
  EXPECT_EQ(guide()->getPosition(), guideOn(1));
  EXPECT_EQ(ring()->getPosition(), marker(1)->getPosition() - eng::Vec2(0, 8));

  advance(0.5f);
  for (int stage = 41; stage <= 120; ++stage) EXPECT_TRUE(filled(stage)) << stage;
  EXPECT_EQ(find("41/Level_Num"), nullptr);

  // tap() reports success though the map ignores the press, so the click sound and the menu are
  // what tell whether the button acted.
  ASSERT_TRUE(tap("Btn_Menu"));  // about 0.55 s after the build
  EXPECT_EQ(count(kClick), 0) << "a tap before the first second acted";
  EXPECT_FALSE(find("MenuBackImage"));
  advance(0.5f);
  ASSERT_TRUE(tap("Btn_Menu"));
  EXPECT_EQ(count(kClick), 1);
}

TEST_F(MapBuild, TheNearWindowTheScrollAndTheGuideFollowTheCurrentStage) {
  // The map scrolled not at all, to put the marker in the middle, or to its top.
  enum class Scroll { None, Centre, Top };
  const struct {
    int curLevel;
    // Around stage 60 the window goes from 20 below to 19 above, 40 to 79. Near either end it is
    // shifted instead of cut: stage 110 would reach 129 and gets 80 to 120, stage 5 gets 1 to 40.
    int first, last;      // the markers filled at once
    Scroll scroll;        // where the current marker shows
    bool guideMirrored;   // it looks towards the next marker, on its right
  } cases[] = {
      {5, 1, 40, Scroll::None, true},  // marker 6 is right of 5
      {12, 1, 40, Scroll::None, false},  // less than 5% to scroll: none
      {21, 1, 40, Scroll::Centre, true},
      {60, 40, 79, Scroll::Centre, true},
      {110, 80, 120, Scroll::Centre, true},
      {120, 80, 120, Scroll::Top, false},  // the last stage looks nowhere
  };
  for (const auto& c : cases) {  // in rising order: one save gains stages
    SCOPED_TRACE(c.curLevel);
    SetUp();
    // The current stage is one past the last passed. No row passes exactly 39 or 79 stages, where
    // a magic door would hold the guide back. Two stars each give the check for a missing third
    // star something to find.
    pass(c.curLevel - 1, 2);
    openMap();
    ASSERT_NE(map(), nullptr);
    EXPECT_TRUE(filled(c.first));
    EXPECT_TRUE(filled(c.last));
    if (c.first > 2) {
      EXPECT_FALSE(filled(c.first - 1));
    }
    if (c.last < 120) {
      EXPECT_FALSE(filled(c.last + 1));
    }
    EXPECT_TRUE(markerOpen(c.curLevel));
    EXPECT_TRUE(markerOpen(c.curLevel - 1));
    EXPECT_TRUE(find(std::to_string(c.curLevel - 1) + "/Level_Star_2"));
    EXPECT_FALSE(find(std::to_string(c.curLevel - 1) + "/Level_Star_3")) << "two stars were won";
    EXPECT_EQ(guide()->getPosition(), guideOn(c.curLevel));
    // A skew of -180 on this axis turns the picture left to right; 0 leaves it looking left.
    EXPECT_EQ(guide()->getRotationSkewY(), c.guideMirrored ? -180 : 0);
    // The scroll moves the marker in world coordinates only, so its world centre is compared with
    // its own unchanged position.
    frames(2);
    const float y = eng::worldCentre(marker(c.curLevel)).y;
    // The middle, 426.5, is half of a view 853 high. At the top the map has gone down by 3412,
    // four such heights.
    switch (c.scroll) {
      case Scroll::None: EXPECT_FLOAT_EQ(y, marker(c.curLevel)->getPositionY()); break;
      case Scroll::Centre: EXPECT_NEAR(y, 426.5f, 1); break;
      case Scroll::Top: EXPECT_FLOAT_EQ(y, marker(c.curLevel)->getPositionY() - 3412); break;
    }
  }
}

TEST_F(MapBuild, TheMenuOpensAndClosesWithItsTimelineAndShowsTheSwitches) {
  openMap();
  advance(1.0f);
  ASSERT_TRUE(tap("Btn_Menu"));
  // Frames 0 to 20 take a third of a second at 60 a second, and 30 to 35 under a tenth, so 0.4 s
  // and the 0.2 s below see the end of each.
  advance(0.4f);
  eng::Node* menu = find("MenuBackImage");
  ASSERT_NE(menu, nullptr) << "the menu did not open";
  EXPECT_EQ(menu->getPosition(), eng::Vec2(40, 250)) << "frames 0 to 20 end up";
  // Image_9 marks music switched off and Image_8 sound switched off, so neither may show while
  // both are on.
  EXPECT_FALSE(find("Image_9")) << "music is on";
  EXPECT_FALSE(find("Image_8")) << "sound is on";
  ASSERT_TRUE(tap("Btn_Menu"));
  advance(0.2f);
  EXPECT_FALSE(find("MenuBackImage")) << "frames 30 to 35 end hidden";
  EXPECT_EQ(count(kClick), 2);
}

TEST_F(MapBuild, MusicAndSoundSwitchedOffStayOffAfterARelaunch) {
  openMap();
  advance(1.0f);
  ASSERT_TRUE(tap("Btn_Menu"));
  advance(0.4f);
  ASSERT_TRUE(tap("Btn_BackMusic"));
  EXPECT_FALSE(KLBaseDataCenter::getMusicSwitch());
  EXPECT_EQ(audio->calls().back().op, eng::AudioCall::PlayEffect) << "the click after the switch";
  EXPECT_TRUE(find("Image_9"));
  // Emptied so that the count below covers the press on Btn_YinXiao alone. Sound is off before
  // that press would click, which keeps it silent, while the press that turned music off still
  // clicked.
  clearSounds();
  ASSERT_TRUE(tap("Btn_YinXiao"));
  EXPECT_FALSE(KLBaseDataCenter::getSoundSwitch());
  EXPECT_TRUE(find("Image_8"));
  EXPECT_EQ(count(kClick), 0) << "the click of the press that turned sound off";

  SetUp();  // a new process on the same save
  openMap();
  EXPECT_FALSE(musicStarted(*audio));
  EXPECT_FALSE(KLMapScene::isPlayMusic);
  EXPECT_FALSE(KLMapScene::isPlaySound);
  advance(1.0f);
  ASSERT_TRUE(tap("Btn_Menu"));
  advance(0.4f);
  EXPECT_TRUE(find("Image_9"));
  EXPECT_TRUE(find("Image_8"));
  ASSERT_TRUE(tap("Btn_BackMusic"));
  EXPECT_TRUE(musicStarted(*audio)) << "switched on again, the map's music starts";
}

TEST_F(MapBuild, TheBackKeyOpensTheFeedbackPanelOnlyOnceTheMapTakesTaps) {
  // Hosted before the map is built and for this test only; no other test of this class installs a
  // recorder.
  Hosted<MapPanel::FeedBack> feedback;
  openMap();
  back();
  EXPECT_TRUE(opened(MapPanel::FeedBack).empty()) << "the back key acted while the map was building";
  advance(1.0f);
  ASSERT_TRUE(tap("Btn_Menu"));
  advance(0.4f);
  back();
  ASSERT_EQ(opened(MapPanel::FeedBack).size(), 1u);
  ASSERT_NE(KLRecordingPanel<MapPanel::FeedBack>::Instance, nullptr);
  EXPECT_TRUE(KLRecordingPanel<MapPanel::FeedBack>::Instance->isShown());
  advance(0.2f);
  EXPECT_FALSE(find("MenuBackImage")) << "the menu closes before the feedback panel opens";
}

TEST_F(MapBuild, WithoutItsPanelTheBackKeyDoesNothing) {
  // An empty host has neither make nor open. The old host is put back by the last line, so the
  // checks in between are EXPECT: an ASSERT that failed would return before it.
  const MapPanelHost hosted = klpanels::hostPanel(MapPanel::FeedBack, {});
  openMap();
  advance(1.0f);
  // An unchanged number of children shows that neither press added anything to the map.
  const std::size_t children = map()->getChildrenCount();
  back();
  back();
  EXPECT_EQ(map()->getChildrenCount(), children);
  EXPECT_EQ(count(kClick), 0);
  klpanels::hostPanel(MapPanel::FeedBack, hosted);
}

TEST_F(MapBuild, MoreGamesIsOfferedOnlyWhereTheActivityHasItsPage) {
  openMap();
  advance(1.0f);
  EXPECT_FALSE(find("Btn_MoreGame")) << "a desktop has no page of more games";

  SetUp();
  // The activity has to be registered before the map is built: the map above, built without it,
  // had no button.
  const eng::bridge::Object activity = eng::bridge::newObject(UseAndroidApi::kActivityClass);
  eng::bridge::registerStatic(UseAndroidApi::kActivityClass, "rtnActivity", "()Ljava/lang/Object;",
                              [activity](eng::bridge::Object, const eng::bridge::Args&) { return activity; });
  int shown = 0;
  eng::bridge::registerMethod(UseAndroidApi::kActivityClass, "RaVozAvMoreGame", "()V",
                              [&shown, activity](eng::bridge::Object self, const eng::bridge::Args&) {
                                // Counts only a call on the very object that rtnActivity gave out;
                                // the ()V signature returns nothing, hence the empty Value.
                                shown += self == activity;
                                return eng::bridge::Value{};
                              });
  openMap();
  advance(1.0f);
  ASSERT_TRUE(tap("Btn_MoreGame"));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(count(kClick), 1);
}

}  // namespace
}  // namespace gbtest
