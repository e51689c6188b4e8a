// Back on the map after a won stage: the guide's walk to the next marker and
// the level start panel after it, the magic doors that stop it (paid, timed
// out while shown, timed out while the program was closed), and the level
// markers a tap opens.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/clock.h"
#include "engine/ui/button.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_manager.h"
#include "tests/map/map_fixture.h"

namespace gbtest {
namespace {

constexpr long kFirstDoorWait = 2 * 3600;

// Both recorders are members, so they are in place before a test's first SetUp, survive the
// further SetUp calls inside a test, and give the previous hosts back when the fixture object
// goes.
class AfterAStage : public MapTest {
 protected:
  static int doorsPassed() { return KLBaseDataCenter::loadDataByKey("CurMagicPassNum"); }
  // The layout numbers its doors from 1 while RecordMagicDoorPassed counts from 0: MagicDoor_1
  // here is door 0 there. A panel button that is not found gives false, as does one that takes no
  // touch.
  static bool doorClickable(int door) {
    auto* image = dynamic_cast<eng::ui::Widget*>(find("MagicDoor_" + std::to_string(door) + "/OpenMagicDoorPanel"));
    return image && image->isTouchEnabled();
  }
  static bool doorClosed(int door) { return find("MagicDoor_" + std::to_string(door) + "/Image_2") != nullptr; }

  Hosted<MapPanel::GuanKa> levelStart;
  Hosted<MapPanel::MagicDoor> doorPanel;
};

// Times count from the return. The checks sit on either side of each event: still at 0.75 s, on
// the way at 1.45 s, arrived by 2.05 s, no panel at 2.25 s, the panel by 2.35 s. In the last row
// the guide already starts on 11, so nothing moves.
TEST_F(AfterAStage, TheThreeWaysOutOfAWonStage) {
  const struct {
    const char* exit;
    bool walk, openPanel, guideOnWonStage;
  } cases[] = {
      {"the next-stage button", true, true, true},
      {"closing the win panel", true, false, true},
      {"the other return button", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exit);
    // SetUp empties openedPanels, so the openings counted below belong to this row alone.
    SetUp();
    pass(10);
    launch();
    returnFromWin(c.walk, c.openPanel, c.guideOnWonStage);
    // Stage 11 is the current one at once, even while the guide still stands on 10; its marker
    // stays shut until the guide gets there.
    EXPECT_EQ(KLBaseDataCenter::StageNum, 11);
    EXPECT_EQ(guide()->getPosition(), guideOn(c.guideOnWonStage ? 10 : 11));
    EXPECT_EQ(markerOpen(11), !c.guideOnWonStage);

    advance(0.75f);
    EXPECT_EQ(guide()->getPosition(), guideOn(c.guideOnWonStage ? 10 : 11)) << "walked before 0.8 s";
    advance(0.7f);
    if (c.walk) {  // from marker 10 leftwards to 11
      EXPECT_LT(guide()->getPositionX(), guideOn(10).x) << "not under way at 1.45 s";
      EXPECT_GT(guide()->getPositionX(), guideOn(11).x);
    }
    advance(0.6f);  // 2.05 s: arrived
    EXPECT_EQ(guide()->getPosition(), guideOn(11));
    EXPECT_EQ(ring()->getPosition(), marker(11)->getPosition() - eng::Vec2(0, 8));
    EXPECT_TRUE(markerOpen(11));
    advance(0.2f);
    EXPECT_TRUE(opened(MapPanel::GuanKa).empty()) << "opened before 0.3 s after the arrival";
    advance(0.1f);
    const auto openings = opened(MapPanel::GuanKa);
    ASSERT_EQ(openings.size(), c.openPanel ? 1u : 0u);
    if (c.openPanel) {
      EXPECT_EQ(openings[0].stage, 11);
    }
    advance(2.0f);
    EXPECT_EQ(opened(MapPanel::GuanKa).size(), openings.size()) << "opened twice";
    EXPECT_TRUE(opened(MapPanel::MagicDoor).empty());
  }
}

TEST_F(AfterAStage, AfterStage39TheUnpaidDoorHoldsTheGuideAndItsPanelOpensASecondLater) {
  pass(39);
  KLBaseDataCenter::SaveMagicCountDownTime();  // won now: the door waits two hours
  launch();
  returnFromWin(true, true, true);
  // With 10 passed the stage went on to 11; with 39 passed it stays, because door 1 stands before
  // marker 40.
  EXPECT_EQ(KLBaseDataCenter::StageNum, 39);
  EXPECT_EQ(guide()->getPosition(), guideOn(39));
  EXPECT_FALSE(markerOpen(40));
  EXPECT_TRUE(doorClickable(1));
  EXPECT_FALSE(doorClickable(2));
  EXPECT_TRUE(doorClosed(1));

  advance(0.9f);
  EXPECT_TRUE(opened(MapPanel::MagicDoor).empty());
  advance(0.2f);
  EXPECT_EQ(opened(MapPanel::MagicDoor).size(), 1u);
  // This makes 4.1 s in all, well past the 2.35 s in which a free walk ends with the level panel
  // open.
  advance(3.0f);
  EXPECT_EQ(guide()->getPosition(), guideOn(39)) << "the guide walked through the door";
  EXPECT_TRUE(opened(MapPanel::GuanKa).empty());
  EXPECT_EQ(doorsPassed(), 0);

  // The level start of stage 40 is not for taking while the door stands.
  map()->OpenGuanKaPanel(40);
  EXPECT_TRUE(opened(MapPanel::GuanKa).empty());
}

TEST_F(AfterAStage, ADoorWhoseWaitEndsWhileTheMapIsShownOpensAndTheGuideWalksOn) {
  pass(39);
  KLBaseDataCenter::SaveMagicCountDownTime();
  openMap();
  advance(1.0f);
  ASSERT_EQ(guide()->getPosition(), guideOn(39));
  // Only the clock moves here, no frames run. The wait has 3 s left; live(1) leaves 2, and live(3)
  // goes to 1 s past the end, so the door has to open within those frames.
  eng::clock::advance(kFirstDoorWait - 3);
  live(1);
  EXPECT_FALSE(find("I_normal_jiesuo"));
  EXPECT_EQ(doorsPassed(), 0);
  live(3);
  EXPECT_TRUE(find("I_normal_jiesuo")) << "no unlock picture";
  EXPECT_EQ(doorsPassed(), 1);
  EXPECT_FALSE(doorClosed(1));
  EXPECT_EQ(KLBaseDataCenter::StageNum, 40);
  EXPECT_FALSE(KLBaseDataCenter::RecordMagicDoorPassed(0)) << "the door panel's countdown ending too records it twice";
  EXPECT_EQ(doorsPassed(), 1);

  advance(2.5f);
  EXPECT_EQ(guide()->getPosition(), guideOn(40));
  const auto openings = opened(MapPanel::GuanKa);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].stage, 40);
  EXPECT_FALSE(find("I_normal_jiesuo")) << "the unlock picture stayed";
}

TEST_F(AfterAStage, ADoorThatOpenedWhileTheProgramWasClosedIsRecordedOnceAndTheSecondDoorStillStands) {
  pass(39);
  KLBaseDataCenter::SaveMagicCountDownTime();
  // This is an hour past the two that the first door takes. The map is built only afterwards, so
  // the guide is set on 40 at once, with no walk to wait for.
  eng::clock::advance(3 * 3600);
  openMap();
  EXPECT_EQ(doorsPassed(), 1);
  EXPECT_EQ(guide()->getPosition(), guideOn(40));
  EXPECT_TRUE(markerOpen(40));
  EXPECT_FALSE(doorClosed(1));
  EXPECT_FALSE(doorClickable(1));
  advance(1.5f);
  EXPECT_TRUE(opened(MapPanel::MagicDoor).empty());

  SetUp();  // a new process on the same save
  openMap();
  EXPECT_EQ(doorsPassed(), 1) << "recorded again";

  pass(79);
  KLBaseDataCenter::SaveMagicCountDownTime();
  // The new process reads the second door's start from the save. One door is recorded, so the one
  // after stage 79 is next.
  SetUp();
  openMap();
  EXPECT_EQ(guide()->getPosition(), guideOn(79)) << "the second door does not stand";
  EXPECT_TRUE(doorClickable(2));
  EXPECT_FALSE(markerOpen(80));
}

// A door is recorded when its index equals the number already passed and the highest stage is the
// one it stands behind, 39 for door 0 and 79 for door 1. The row {79, 2, 1} fails on the count:
// two are passed, so door 1 is no longer next and the number stays 2.
TEST_F(AfterAStage, ADoorIsRecordedOnlyWhereItStandsAndOnlyOnce) {
  const struct {
    int highest, passed, door;
    bool records;
  } cases[] = {
      {39, 0, 0, true},
      {39, 1, 0, false},  // recorded already
      {39, 0, 1, false},  // not the next door
      {50, 0, 0, false},  // not standing after the highest stage
      {79, 1, 1, true},
      {79, 2, 1, false},
      {79, 1, 2, false},  // there is no third door
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.highest << " passed " << c.passed << " door " << c.door);
    SetUp();
    KLBaseDataCenter::init();
    // Each row overwrites both keys, which also takes CurMagicPassNum back from 2 to 1 for the
    // last one.
    KLBaseDataCenter::saveDataByKeyValue("CurPassMaxLevelNum", std::to_string(c.highest));
    KLBaseDataCenter::saveDataByKeyValue("CurMagicPassNum", std::to_string(c.passed));
    EXPECT_EQ(KLBaseDataCenter::RecordMagicDoorPassed(c.door), c.records);
    EXPECT_EQ(doorsPassed(), c.passed + (c.records ? 1 : 0));
  }
}

TEST_F(AfterAStage, TheWinPanelOfTheLastStageKeepsTheStageWithinTheMap) {
  pass(120);
  launch();
  // The walk is asked for although there is no marker 121, so the stage number has to stop at 120
  // and the guide has to stay.
  returnFromWin(true, false, true);
  EXPECT_EQ(KLBaseDataCenter::StageNum, 120);
  EXPECT_EQ(guide()->getPosition(), guideOn(120));
  advance(3.0f);
  EXPECT_EQ(guide()->getPosition(), guideOn(120)) << "walked past the last marker";
  EXPECT_TRUE(markerOpen(120));
}

TEST_F(AfterAStage, AMarkerOpensItsStageUpToTheCurrentOneAndClosesTheMenuFirst) {
  pass(37);
  openMap();
  advance(1.0f);
  ASSERT_TRUE(tap("37/Btn_OpenGuanKa"));
  ASSERT_EQ(opened(MapPanel::GuanKa).size(), 1u);
  EXPECT_EQ(opened(MapPanel::GuanKa)[0].stage, 37);
  EXPECT_EQ(count("clickbutten.mp3"), 1);
  KLRecordingPanel<MapPanel::GuanKa>::Instance->close();
  advance(0.1f);

  ASSERT_TRUE(tap("Btn_Menu"));
  advance(0.4f);
  ASSERT_TRUE(find("MenuBackImage"));
  ASSERT_TRUE(tap("38/Btn_OpenGuanKa"));
  // Closing a panel leaves its record in openedPanels, so the second opening is entry 1.
  ASSERT_EQ(opened(MapPanel::GuanKa).size(), 2u);
  EXPECT_EQ(opened(MapPanel::GuanKa)[1].stage, 38);
  advance(0.2f);
  EXPECT_FALSE(find("MenuBackImage")) << "the menu stayed open under the panel";

  // Names a layout could carry: only a stage up to the current one opens.
  const struct {
    const char* parent;
    bool opens;
  } names[] = {{"12", true}, {"38", true}, {"39", false}, {"121", false}, {"0", false}, {"-5", false},
               {"Node_LevelMark", false}, {"", false}};
  // A separate handler gets hand-made buttons, so that names no real marker has can be tried. The
  // stage is taken from the name of the button's parent; with 37 passed, 38 is the current one and
  // 39 the first refused.
  auto* handler = KLMapManager::create();
  for (const auto& n : names) {
    SCOPED_TRACE(n.parent);
    eng::Node* parent = eng::Node::create();
    parent->setName(n.parent);
    auto* button = eng::ui::Button::create("P_Map_marker.png", "", "", eng::ui::TextureResType::PLIST);
    button->setName("Btn_OpenGuanKa");
    parent->addChild(button);
    const std::size_t before = opened(MapPanel::GuanKa).size();
    handler->ClickSomeBtn(button);
    EXPECT_EQ(opened(MapPanel::GuanKa).size(), before + (n.opens ? 1 : 0));
  }
}

}  // namespace
}  // namespace gbtest
