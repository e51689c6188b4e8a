// The level start panel on the map: locks, prices and choices of the three start items, the
// gold they cost taken only when the stage really starts, the refill panel when stamina is
// short, and the hand-over of the choices to the game.
#include <gtest/gtest.h>

#include "engine/ui/text_bmfont.h"

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_neng_liang_bu_chong.h"
#include "game/panels/kl_open_guan_ka_panel.h"
#include "tests/panels/panel_fixture.h"

namespace gbtest {
namespace {

// Each case launches on a save made for it, opens the panel with tapMarker and works it by taps,
// then compares three views of the outcome: what the widgets show, what the panel holds as
// choices, and what the purse still contains. The helpers turn a slot number from 1 to 3 into that
// slot's widget names. Time moves only through the fixture, so a case has to advance before it
// looks at anything that flies, shrinks or changes scene.
class LevelStart : public PanelTest {
 protected:
  static KLOpenGuanKaPanel* panel() { return KLOpenGuanKaPanel::Instance; }
  // The array counts from zero while the widget names count from one, so slot 1 is element 0. The
  // instance is used unchecked, so tapMarker must have succeeded before this is called.
  static std::array<bool, 3> choices() { return panel()->getChoices(); }
  static bool checked(int slot) { return shown("DaoJu" + std::to_string(slot) + "/gou"); }
  static bool locked(int slot) { return shown("DaoJu" + std::to_string(slot) + "/jinzhi"); }
  // The label under a slot is a price only while the slot is open and not chosen. A locked slot
  // shows its unlocking stage there, and a chosen one shows 使用.
  static std::string price(int slot) { return text("BuyDaoMoney" + std::to_string(slot)); }
  static bool goldWarned() { return shown("jinbibuzu"); }
};

TEST_F(LevelStart, OnStageSixEverySlotIsLockedAndTellsWhereItOpens) {
  // Stage 6 lies just under the lowest unlocking stage, 7, and 50000 gold would pay for all three
  // items, so only the lock can be what refuses a choice.
  openMapAt(6, {25, 0, 50000});
  ASSERT_TRUE(tapMarker(6));
  EXPECT_EQ(KLBaseDataCenter::StageNum, 6);
  EXPECT_EQ(text("GuanKaNum"), "6");
  const char* unlocks[] = {"7关解锁", "9关解锁", "14关解锁"};
  for (int slot = 1; slot <= 3; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(locked(slot));
    EXPECT_EQ(price(slot), unlocks[slot - 1]);
    EXPECT_FALSE(shown("JinBiImage" + std::to_string(slot)));
    ASSERT_TRUE(tap("Btn_SelDaoJu" + std::to_string(slot)));
    EXPECT_FALSE(checked(slot)) << "a locked slot was chosen";
  }
  EXPECT_EQ(choices(), (std::array<bool, 3>{false, false, false}));
  EXPECT_FALSE(goldWarned());
}

TEST_F(LevelStart, OnStageTenWithSixThousandGoldOnlyWhatTheGoldCoversIsChosenAndNothingIsPaidYet) {
  openMapAt(10, {25, 0, 6000});
  ASSERT_TRUE(tapMarker(10));
  EXPECT_EQ(price(1), "5000");
  EXPECT_EQ(price(2), "10000");
  EXPECT_EQ(price(3), "14关解锁");
  EXPECT_TRUE(locked(3));

  ASSERT_TRUE(tap("Btn_SelDaoJu1"));
  EXPECT_TRUE(checked(1));
  EXPECT_EQ(price(1), "使用");
  EXPECT_FALSE(shown("JinBiImage1"));
  EXPECT_EQ(text("Btn_StartGame/Text_17_Copy"), "消耗5点体力和5000金币") << "the start's line says what it takes";
  EXPECT_EQ(gold(), 6000) << "choosing took the gold";
  // With slot 1 chosen, adding 10000 would make 15000 against the 6000 held, so the choice is
  // refused and the warning appears.
  ASSERT_TRUE(tap("Btn_SelDaoJu2"));
  EXPECT_FALSE(checked(2));
  EXPECT_TRUE(goldWarned()) << "10000 gold is more than 6000";
  advance(1.0f);
  // The warning node can still be found after it has shrunk, so its scale tells that it is gone
  // where shown() would not.
  EXPECT_FLOAT_EQ(find("jinbibuzu")->getScale(), 0) << "the warning rises and shrinks away";

  // Letting a choice go is free, and then the other one fits.
  ASSERT_TRUE(tap("Btn_SelDaoJu1"));
  EXPECT_FALSE(checked(1));
  EXPECT_EQ(gold(), 6000);
  // The flag true adds the amount and false takes it away: 6000 + 9000 gives 15000, exactly the
  // price of both items, so a sum equal to the purse must be accepted.
  KLBaseDataCenter::setJinBiNum(9000, true);  // 15000
  ASSERT_TRUE(tap("Btn_SelDaoJu1"));
  ASSERT_TRUE(tap("Btn_SelDaoJu2"));
  EXPECT_EQ(choices(), (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(panel()->choicesPrice(), 15000);
  EXPECT_EQ(text("Btn_StartGame/Text_17_Copy"), "消耗5点体力和15000金币");

  // Closing costs nothing; the next opening starts with nothing chosen.
  ASSERT_TRUE(tap("Btn_CloseGuanKa"));
  advance(0.1f);
  EXPECT_FALSE(shown("Btn_StartGame"));
  EXPECT_EQ(gold(), 15000);
  ASSERT_TRUE(tapMarker(9));
  EXPECT_EQ(KLBaseDataCenter::StageNum, 9);
  EXPECT_EQ(choices(), (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(text("Btn_StartGame/Text_17_Copy"), "消耗5点体力");
  EXPECT_EQ(price(1), "5000");
  EXPECT_TRUE(shown("JinBiImage1"));
}

TEST_F(LevelStart, TheTargetsOfTheStageAreShownInARowOfTheirPictures) {
  openMapAt(39, {25, 0, 0});
  ASSERT_TRUE(tapMarker(39));
  eng::Node* row = find("TargetBackGround/Node_RemeveTarget");
  ASSERT_NE(row, nullptr);
  // Stage 39 removes red, blue and pink pieces and meteor blocks.
  ASSERT_EQ(row->getChildrenCount(), 4u);
  const char* frames[] = {"UI_C_Monster_hongse.png", "UI_C_Monster_lanse.png", "UI_C_Monster_taohongse.png",
                          "UI_P_game_yunshi01.png"};
  // Each with its count on its foot.
  const char* counts[] = {"18", "18", "18", "8"};
  for (int k = 0; k < 4; ++k) {
    auto* picture = dynamic_cast<eng::Sprite*>(row->getChildren()[k]);
    ASSERT_NE(picture, nullptr);
    // Neighbours stand 95 apart, which puts the four pictures at -137.5, -42.5, 52.5 and 147.5.
    EXPECT_EQ(picture->getPosition(), eng::Vec2(-137.5f + 95 * k, 0));
    EXPECT_FLOAT_EQ(picture->getScale(), 0.8f);
    EXPECT_TRUE(picture->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frames[k])))
        << frames[k];
    auto* count = picture->getChildByName<eng::ui::TextBMFont*>("TargetNum");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), counts[k]);
  }
}

TEST_F(LevelStart, WithFourStaminaTheRefillPanelOpensAndTheChoiceStays) {
  // One stamina short of the 5 a start takes, while the 6000 gold does cover the item, so stamina
  // alone holds the start back.
  openMapAt(10, {4, 0, 6000});
  ASSERT_TRUE(tapMarker(10));
  ASSERT_TRUE(tap("Btn_SelDaoJu1"));
  ASSERT_TRUE(tap("Btn_StartGame"));
  advance(0.3f);
  ASSERT_NE(KLNengLiangBuChong::Instance, nullptr);
  EXPECT_TRUE(KLNengLiangBuChong::Instance->isShown());
  EXPECT_TRUE(shown("Btn_CloseNLBC"));
  advance(3.0f);
  EXPECT_NE(map(), nullptr) << "the stage started without its stamina";
  EXPECT_EQ(stamina(), 4);
  EXPECT_EQ(gold(), 6000);
  ASSERT_TRUE(tap("Btn_CloseNLBC"));
  advance(0.1f);
  EXPECT_TRUE(checked(1)) << "the choice went with the refill panel";
  EXPECT_EQ(choices(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(LevelStart, TheStartPaysStaminaAndTheChosenGoldOnceAtThePressAndHandsTheChoicesOver) {
  // The purse holds exactly the cost, 5 stamina and 5000 + 3000 gold, so one payment leaves both
  // at zero.
  openMapAt(19, {5, 0, 8000});
  ASSERT_TRUE(tapMarker(19));
  ASSERT_TRUE(tap("Btn_SelDaoJu1"));  // +3 moves, 5000
  ASSERT_TRUE(tap("Btn_SelDaoJu3"));  // the hammer, 3000
  ASSERT_TRUE(tap("Btn_StartGame"));
  ASSERT_TRUE(tap("Btn_StartGame")) << "the button is still shown during the fly-out";
  // A third press goes straight to the handler, without a sender and past whatever the tap helper
  // checks.
  map()->startGame(nullptr, eng::ui::TouchEventType::ENDED);
  EXPECT_EQ(stamina(), 0);
  EXPECT_EQ(gold(), 0);
  relaunch();  // what a kill now would leave
  EXPECT_EQ(stamina(), 0);
  EXPECT_EQ(gold(), 0) << "the gold was not stored with the stamina";

  advance(3.0f);
  ASSERT_NE(game(), nullptr) << "the stage did not start";
  EXPECT_EQ(map(), nullptr);
  EXPECT_EQ(owned("DaoJu_Hammer"), 1) << "the hammer, the third choice, was not handed over";
  ASSERT_TRUE(waitForPlay());
  advance(3.0f);  // the start items fly to the HUD
  // The three extra moves count only after the items have landed, hence the second wait above.
  EXPECT_EQ(board()->getMoveCount(), 20 + 3);
  EXPECT_EQ(gold(), 0);
  EXPECT_EQ(stamina(), 0);
}

TEST_F(LevelStart, GoldSpentAfterTheChoiceHoldsTheStartBack) {
  openMapAt(10, {25, 0, 6000});
  ASSERT_TRUE(tapMarker(10));
  ASSERT_TRUE(tap("Btn_SelDaoJu1"));
  // 6000 - 2000 leaves 4000, less than the 5000 already chosen, so the price has to be compared
  // with the purse again at the press. The stamina must stay at 25 too: nothing may be paid before
  // both costs are known to be covered.
  KLBaseDataCenter::setJinBiNum(2000, false);  // spent meanwhile, elsewhere
  ASSERT_TRUE(tap("Btn_StartGame"));
  EXPECT_TRUE(goldWarned());
  advance(3.0f);
  EXPECT_NE(map(), nullptr);
  EXPECT_EQ(stamina(), 25);
  EXPECT_EQ(gold(), 4000) << "the gold went below what was chosen";
}

}  // namespace
}  // namespace gbtest
