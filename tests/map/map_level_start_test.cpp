// The level start panel against the map's own timers: a panel the player opened while the
// guide walks, or while a door's wait runs out, stays as it is when the guide arrives, and a
// press on its start button, held across the arrival or made as the panel pops in, starts the
// stage the panel shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/services/clock.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "tests/map/map_fixture.h"

namespace gbtest {
namespace {

class MapLevelStart : public MapTest {
 protected:
  // Game time in frames of `step` seconds.
  static void run(float seconds, float step) { frames(static_cast<int>(std::lround(seconds / step)), step); }
  static std::string digits(const std::string& path) {
    auto* label = find<eng::ui::TextBMFont>(path);
    return label ? label->getString() : "(" + path + " not shown)";
  }
  static bool chosen(int slot) { return find("DaoJu" + std::to_string(slot) + "/gou") != nullptr; }
  static bool inGame() { return KLGameScenePanelManger::Instance != nullptr; }
};

TEST_F(MapLevelStart, APanelOpenedDuringTheWalkStaysWhenTheGuideArrivesAndAStartHeldAcrossItActs) {
  // Frames of 1/60 s, and of half a second as when the frame clock runs fast.
  for (float step : {kFrame, 0.5f}) {
    SCOPED_TRACE(step);
    SetUp();
    pass(10);
    KLBaseDataCenter::setJinBiNum(6000 - KLBaseDataCenter::getJinBiNum(), true);
    launch();
    returnFromWin(true, true, true);
    run(1.0f, step);  // the map takes taps; the guide is on its way to stage 11 (1.2 s)
    ASSERT_TRUE(tap("11/Btn_OpenGuanKa"));
    run(0.25f, kFrame);                 // the pop-in
    ASSERT_TRUE(tap("Btn_SelDaoJu1"));  // +3 moves, 5000 gold
    ASSERT_TRUE(chosen(1));

    // The finger goes down before the guide arrives (0.8 + 1.2 s) and the panel of its
    // arrival is due (0.3 s later), and comes up after both.
    eng::Node* start = find("Btn_StartGame");
    ASSERT_NE(start, nullptr);
    const eng::Vec2 at = eng::worldCentre(start);
    touchBegan(at);
    run(1.5f, step);
    ASSERT_EQ(guide()->getPosition(), guideOn(11)) << "the guide has not arrived yet";
    EXPECT_TRUE(chosen(1)) << "the arrival opened the panel again and dropped the choice";
    EXPECT_EQ(digits("GuanKaNum"), "11");
    const int stamina = KLBaseDataCenter::getLifeCurValue(), gold = KLBaseDataCenter::getJinBiNum();
    touchEnded(at);
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), stamina - 5) << "the held start did nothing";
    EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), gold - 5000);
    run(3.0f, step);
    ASSERT_TRUE(inGame());
    EXPECT_EQ(KLBaseDataCenter::StageNum, 11);
  }
}

// The panel the guide's arrival opens pops in from 0.8 of its size, moving the start button
// under a finger that pressed it on the first frame; the tap is still the button's.
TEST_F(MapLevelStart, AStartPressedAsThePanelPopsInActs) {
  for (float step : {kFrame, 0.1f}) {
    SCOPED_TRACE(step);
    SetUp();
    pass(10);
    launch();
    returnFromWin(true, true, true);
    for (int i = 0; i < 600 && !find("Btn_StartGame"); ++i) frames(1);
    eng::Node* start = find("Btn_StartGame");
    ASSERT_NE(start, nullptr) << "the arrival opened no level start panel";
    const eng::Vec2 at = eng::worldCentre(start);
    const int stamina = KLBaseDataCenter::getLifeCurValue();
    touchBegan(at);
    frames(1, step);
    touchEnded(at);
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), stamina - 5) << "the press on the pop-in's first frame was lost";
  }
}

TEST_F(MapLevelStart, ADoorOpeningUnderAReplayPanelLeavesItAndItsStartPlaysItsStage) {
  constexpr long kFirstDoorWait = 2 * 3600;
  // Started while the guide walks through the opened door, and after it has arrived.
  for (bool afterArrival : {false, true}) {
    SCOPED_TRACE(afterArrival ? "after the arrival" : "during the walk");
    SetUp();
    pass(39);
    KLBaseDataCenter::SaveMagicCountDownTime();  // door 1 waits two hours
    openMap();
    advance(1.0f);
    ASSERT_TRUE(tap("39/Btn_OpenGuanKa"));  // a replay of the stage in front of the door
    advance(0.3f);
    eng::clock::advance(kFirstDoorWait - 1);
    live(2);
    ASSERT_EQ(KLBaseDataCenter::loadDataByKey("CurMagicPassNum"), 1) << "the door did not open";
    if (afterArrival) {
      advance(2.5f);
      ASSERT_EQ(guide()->getPosition(), guideOn(40));
    }
    EXPECT_EQ(digits("GuanKaNum"), "39") << "the panel the player opened was replaced";
    const int stamina = KLBaseDataCenter::getLifeCurValue();
    ASSERT_TRUE(tap("Btn_StartGame"));
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), stamina - 5);
    advance(3.0f);
    ASSERT_TRUE(inGame());
    EXPECT_EQ(digits("Font_CurStage"), "39") << "the start played another stage than its panel showed";
  }
}

}  // namespace
}  // namespace gbtest
