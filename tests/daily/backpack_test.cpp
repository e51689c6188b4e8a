// The backpack: the owned items in catalogue order on the grid, the bubble
// an item tap opens and a second tap closes (placed by the item's column and
// row), and drinking a stamina item from it: one taken and its points added
// at the press, the grid filled again, the bubble gone only with the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/year_clock.h"
#include "game/panels/kl_open_my_back_packge_panel.h"
#include "tests/daily/daily_fixture.h"

namespace gbtest {
namespace {

class Backpack : public DailyTest {
 protected:
  void openBackpack(const std::vector<IteamData>& items, int stamina = 25) {
    KLBaseDataCenter::init();
    for (const IteamData& item : items) KLBaseDataCenter::SaveDaoJu(item.name, item.count, true);
    // Passing false takes points away from the full 25 of a new save: a stamina of 20 subtracts 5,
    // the default subtracts nothing.
    KLBaseDataCenter::setLifeCurValue(25 - stamina, false);
    KLBaseDataCenter::SaveTiLiCountDownTime(kldata::yearSecondNow());  // no point regained meanwhile
    mapReady();
    press("Btn_Menu");
    // Together with the 0.25 s inside press, the menu has 0.55 s to open before its own button is
    // tapped.
    advance(0.3f);
    press("Btn_Backpack");
    ASSERT_TRUE(find("MainUI_MyBackPack/Btn_CloseMyBackPack"));
  }
  static KLOpenMyBackPackgePanel* backpack() { return KLOpenMyBackPackgePanel::getInstance(); }
  static eng::Node* panel() { return backpack()->getLayout(); }
  // The items on the grid, slot by slot, as "name xcount".
  static std::vector<std::string> grid() {
    std::vector<std::string> out;
    for (int slot = 0; eng::Node* item = panel()->getChildByTag(1000 + slot); ++slot) {
      EXPECT_EQ(item->getPosition(), panel()->getChildByName("gezi" + std::to_string(slot + 1))->getPosition());
      out.push_back(item->getName() + " " +
                    item->getChildByName<eng::ui::TextBMFont*>("BitmapFontLabel_2")->getString());
    }
    return out;
  }
  static bool bubbleShown() { return eng::isShown(backpack()->getBubble()); }
  static eng::Vec2 bubbleAt() { return backpack()->getBubble()->getPosition(); }
};

TEST_F(Backpack, TheGridShowsWhatIsOwnedAndATapOpensAndClosesTheBubble) {
  // Saved in the reverse of the expected order, so a grid that merely kept the order of saving
  // would fail.
  openBackpack({{"AddFiveStep", 2}, {"DaoJu_Hammer", 1}, {"Mid_EnergyPotion", 3}});
  EXPECT_EQ(grid(), (std::vector<std::string>{"Mid_EnergyPotion x3", "DaoJu_Hammer x1", "AddFiveStep x2"}));
  EXPECT_FALSE(bubbleShown());

  clearSounds();
  press("DaoJu_Hammer/DaoJuImage");
  EXPECT_EQ(clicks(), 1);
  ASSERT_TRUE(bubbleShown());
  // The hammer is in slot 1, the second column. The bubble of slot 0 stands at x 21 further down,
  // so a column is 110 wide.
  EXPECT_EQ(bubbleAt(), eng::Vec2(131, 110));
  EXPECT_EQ(backpack()->getSelectedName(), "DaoJu_Hammer");
  EXPECT_EQ(backpack()->getSelectedSlot(), 1);
  EXPECT_FALSE(find("Node_MyBackPackPromt/Btn_UseIteam")) << "a hammer is not drunk";
  EXPECT_FALSE(text("Node_MyBackPackPromt/Text_IteamName").empty());
  EXPECT_FLOAT_EQ(backpack()->getBubble()->getChildByName("Image_1")->getRotationSkewY(), 0);

  press("AddFiveStep/DaoJuImage");  // any item while the bubble shows
  EXPECT_FALSE(bubbleShown());
  EXPECT_EQ(backpack()->getSelectedSlot(), -1);
  press("Mid_EnergyPotion/DaoJuImage");
  EXPECT_EQ(bubbleAt(), eng::Vec2(21, 110));
  EXPECT_TRUE(find("Node_MyBackPackPromt/Btn_UseIteam"));
}

TEST_F(Backpack, TheBubbleOfTheLastColumnPointsTheOtherWay) {
  // Six different items fill slots 0 to 5. With three to a row, the Lollipop ends up in the last
  // column of the second row.
  openBackpack({{"Min_EnergyPotion", 1},
                {"Mid_EnergyPotion", 1},
                {"EnergyCrucible", 1},
                {"DaoJu_Hammer", 1},
                {"CrossBomb", 1},
                {"Lollipop", 1}});
  press("Lollipop/DaoJuImage");
  EXPECT_EQ(backpack()->getSelectedSlot(), 5);
  // Two columns on from slot 0 would be 21 + 2 × 110 = 241, but the last column's bubble is moved
  // back to 21 and its Image_1 turned by 180 degrees. The second row lowers it by 123, from 110 to
  // -13.
  EXPECT_EQ(bubbleAt(), eng::Vec2(21, -13));
  EXPECT_FLOAT_EQ(backpack()->getBubble()->getChildByName("Image_1")->getRotationSkewY(), 180);
}

TEST_F(Backpack, DrinkingTheLastPotionTakesItOffTheGridAndTheBubbleWithIt) {
  openBackpack({{"Mid_EnergyPotion", 1}, {"DaoJu_Hammer", 1}, {"AddFiveStep", 1}}, 20);
  press("Mid_EnergyPotion/DaoJuImage");
  press("Node_MyBackPackPromt/Btn_UseIteam");
  // Both values are read from the save before time moves on past the press, so neither waits for
  // the flying points to land.
  EXPECT_EQ(intOnDisk("Mid_EnergyPotion_Num"), 0) << "taken when drunk, with the points in one flush";
  EXPECT_EQ(intOnDisk("LifeCurValue"), 25);
  // The hammer moves up from slot 1 to slot 0, and grid() also checks that it now lies on the
  // first cell.
  EXPECT_EQ(grid(), (std::vector<std::string>{"DaoJu_Hammer x1", "AddFiveStep x1"}));
  EXPECT_FALSE(bubbleShown());
  EXPECT_EQ(text("Text_TiLi"), "20/25") << "the header counts the points in when they land";
  // Time for the points to reach the header, which until then shows the old 20 although 25 is
  // already saved.
  advance(2.0f);
  EXPECT_EQ(text("Text_TiLi"), "25/25");

  // The selection stays: the next tap only clears it.
  press("DaoJu_Hammer/DaoJuImage");
  EXPECT_FALSE(bubbleShown());
  press("DaoJu_Hammer/DaoJuImage");
  EXPECT_TRUE(bubbleShown());
}

TEST_F(Backpack, APotionWithMoreLeftKeepsTheBubbleAndTheBarStopsAtFull) {
  // From 20 the same potion filled the bar, so it is worth at least 5; from 21 only 25 - 21 = 4 of
  // its points fit, and that is the number which must fly.
  openBackpack({{"Mid_EnergyPotion", 2}}, 21);
  press("Mid_EnergyPotion/DaoJuImage");
  clearSounds();
  press("Node_MyBackPackPromt/Btn_UseIteam");
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 25);
  EXPECT_EQ(grid(), (std::vector<std::string>{"Mid_EnergyPotion x1"}));
  EXPECT_TRUE(bubbleShown()) << "one is left";
  // Found by the stamina id, the picture has its number beside it under the same parent, so the
  // label is looked up from there.
  eng::Node* flying = find(kStaminaId);
  ASSERT_TRUE(flying && flying->getParent());
  EXPECT_EQ(flying->getParent()->getChildByName<eng::ui::TextBMFont*>("BitmapFontLabel_2")->getString(), "4")
      << "the points the bar took";

  // Full: the notice floats up and nothing is drunk.
  press("Node_MyBackPackPromt/Btn_UseIteam");
  // Still the one left by the first drink: a press at full stamina must not use up a potion.
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("Mid_EnergyPotion"), 1);
  EXPECT_TRUE(find("MainUI_MyBackPack/CurTiLiPromet"));
}

TEST_F(Backpack, AnEmptyBackpackShowsNothingAndClosesFromItsButton) {
  openBackpack({});
  EXPECT_TRUE(grid().empty());
  EXPECT_FALSE(bubbleShown());
  press("MainUI_MyBackPack/Btn_CloseMyBackPack");
  // With the 0.25 s of press, the layout must be gone 0.35 s after the tap.
  advance(0.1f);
  EXPECT_FALSE(backpack()->hasLayout());
}

}  // namespace
}  // namespace gbtest
