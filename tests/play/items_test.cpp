// The item bar: locks by stage, selecting and cancelling, use through the board, the
// purchase panel, +5 moves and the start items; a won stage takes no more items.
#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_buy_dao_no_money.h"
#include "game/play/kl_buy_game_prop_panel.h"
#include "tests/play/play_fixture.h"

namespace {

// Plays the item bar through the widgets a player would tap and compares the stored stock, the
// number shown and the board. Most tests prepare a save, put stock or diamonds into it, enter the
// stage and wait until play has begun before they touch anything. The order matters, because the
// bar is built from the save on entering. The static m_UseItemName and the board's active item are
// two views of the same selection, so both are checked.
const char* const kItems[] = {"DaoJu_Hammer", "CrossBomb", "Lollipop", "AddFiveStep"};

class ItemsTest : public PlayTest {
 protected:
  // Reads the button's enabled state from under the game layer's first child. The item's node must
  // exist; a button that is missing or of another type counts as closed.
  bool open(const char* item) {
    auto* button = dynamic_cast<eng::ui::Widget*>(game()->getChildren().front()->getChildByName(item)->getChildByName(
        "Btn_ChooseDaoJu"));
    return button && button->isEnabled();
  }
  // The number drawn on the item, not the stored one. stoi throws if the label holds no number,
  // which fails the test.
  int stockShown(const std::string& item) { return std::stoi(find<eng::ui::TextBMFont>(item + "/DaoJuNum")->getString()); }
  std::string panelText(const char* name) { return find<eng::ui::Text>(name)->getString(); }
};

TEST_F(ItemsTest, EachItemOpensOnItsStageAndFiveMovesNeverOnATimedOne) {
  // The cases sit on both sides of each opening stage, such as 13 and 14 for the hammer or 30 and
  // 31 for the five moves. Stage 35 is a timed one, where the five moves are closed again.
  struct Case {
    int stage;
    bool hammer, bomb, lollipop, addFive;
  } cases[] = {
      {13, false, false, false, false}, {14, true, false, false, false}, {16, true, true, false, false},
      {17, true, true, true, false},    {29, true, true, true, false},   {30, true, true, true, false},
      {31, true, true, true, true},     {35, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    SetUp();
    prepareSave(c.stage);
    enterStage(c.stage);
    const bool expected[] = {c.hammer, c.bomb, c.lollipop, c.addFive};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(open(kItems[i]), expected[i]) << kItems[i];
      // The lock picture has to be found exactly when the button is closed.
      EXPECT_EQ(bool(find(std::string(kItems[i]) + "/EnbleImage")), !expected[i]) << kItems[i] << "'s lock";
    }
    EXPECT_FALSE(find<eng::ui::Button>("AddFiveStep/ItemButtonAdd")->isEnabled());
  }
}

TEST_F(ItemsTest, ASelectedItemIsCancelledByAnyItemTapAndUsedUpWhenTheBoardHasAppliedIt) {
  prepareSave(20);
  KLBaseDataCenter::SaveDaoJu("DaoJu_Hammer", 3, true);
  KLBaseDataCenter::SaveDaoJu("CrossBomb", 1, true);
  enterStage(20);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(settle());
  EXPECT_EQ(stockShown("DaoJu_Hammer"), 3);

  ASSERT_TRUE(tap("DaoJu_Hammer/Btn_ChooseDaoJu"));
  EXPECT_EQ(KLGameScenePanelManger::m_UseItemName, "DaoJu_Hammer");
  EXPECT_EQ(board()->getActiveItem(), KLGameLayer::kHammer);
  // Another item's button, not the hammer's: with something selected, the tap cancels and does not
  // switch over to the bomb.
  ASSERT_TRUE(tap("CrossBomb/Btn_ChooseDaoJu"));
  EXPECT_EQ(KLGameScenePanelManger::m_UseItemName, "") << "a second tap selects instead of cancelling";
  EXPECT_EQ(board()->getActiveItem(), KLGameLayer::kNoItem);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("CrossBomb"), 1);

  ASSERT_TRUE(tap("DaoJu_Hammer/Btn_ChooseDaoJu"));
  // Kept for its address alone, to see that another piece has taken the cell. The hammer may
  // destroy this piece, so do not read through the pointer later.
  KLCrushSprite* struck = board()->pieceAt(3, 3);
  // positionOfItem() answers in the board's own coordinates, while a tap is given in world
  // coordinates.
  tapAt(board()->convertToWorldSpace(board()->positionOfItem(3, 3)));
  ASSERT_TRUE(settle());
  EXPECT_NE(board()->pieceAt(3, 3), struck);
  // One hammer for two selections: the cancelled one cost nothing.
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("DaoJu_Hammer"), 2);
  EXPECT_EQ(stockShown("DaoJu_Hammer"), 2);
  EXPECT_EQ(KLGameScenePanelManger::m_UseItemName, "");
}

TEST_F(ItemsTest, ThePurchasePanelSellsOneToTenForDiamondsAndSpendsNothingWithoutEnough) {
  prepareSave(20);
  KLBaseDataCenter::setZuanShiNum(100, true);
  enterStage(20);
  ASSERT_TRUE(waitForPlay());
  // There is no lollipop in stock, so the tap opens the purchase panel instead of selecting.
  ASSERT_TRUE(tap("Lollipop/Btn_ChooseDaoJu"));
  KLBuyGamePropPanel* panel = KLBuyGamePropPanel::Instance;
  ASSERT_TRUE(panel->isShown());
  EXPECT_FLOAT_EQ(panel->getLayout()->getPositionX(), 304);
  EXPECT_EQ(panelText("buyPropNeedMoney"), "58");
  EXPECT_EQ(panelText("ZuanShiNum"), "100");
  ASSERT_TRUE(tap("Btn_AddItamNum"));
  EXPECT_EQ(panelText("IteamNum"), "2");
  // Two at 58 are 116, more than the 100 diamonds in the save, so the purchase below has to be
  // refused.
  EXPECT_EQ(panelText("buyPropNeedMoney"), "116");
  ASSERT_TRUE(tap("Btn_BuyIteam"));
  EXPECT_TRUE(panel->isShown());
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), 100);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("Lollipop"), 0);
  ASSERT_NE(KLBuyDaoNoMoney::Instance, nullptr);
  EXPECT_TRUE(KLBuyDaoNoMoney::Instance->isShown()) << "too few diamonds, and nothing says so";
  ASSERT_TRUE(tap("Btn_CloseBuyDaoJuIsSuccPanel"));
  advance(0.1f);
  // Closing the message leaves the purchase panel open behind it, with its count still at 2.
  EXPECT_TRUE(panel->isShown());

  // More taps than the range holds: 2 + 12 stops at 10, and the 12 taps down stop at 1.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(tap("Btn_AddItamNum"));
  EXPECT_EQ(panel->getCount(), 10);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(tap("Btn_ReduceItamNum"));
  EXPECT_EQ(panel->getCount(), 1);
  ASSERT_TRUE(tap("Btn_BuyIteam"));
  EXPECT_FALSE(panel->isShown());
  // One lollipop at 58 out of 100 diamonds.
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), 42);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("Lollipop"), 1);
  EXPECT_EQ(stockShown("Lollipop"), 1);
  EXPECT_EQ(KLGameScenePanelManger::m_UseItemName, "") << "buying selected the item";
}

// On a timed stage the purchase panel stops the clock; however it closes, the clock resumes.
TEST_F(ItemsTest, EveryWayOutOfThePurchasePanelRestartsTheStoppedClock) {
  // Each way names the widget whose tap closes the panel; the first is the mask behind it.
  const struct {
    const char* way;
    const char* tapped;
  } ways[] = {{"outside the panel", "MainUI_GameMask/Image_1"}, {"buying", "Btn_BuyIteam"}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    SetUp();
    prepareSave(35);
    KLBaseDataCenter::setZuanShiNum(100, true);
    enterStage(35);
    ASSERT_TRUE(waitForPlay());
    // The clock may start later than play does, so it gets up to 300 frames to begin.
    for (int i = 0; i < 300 && !game()->isClockRunning(); ++i) frames(1);
    // Lets the clock run for a while, so that the time noted next is taken from a moving clock.
    advance(2.5f);
    const int left = game()->getTimeLeft();
    ASSERT_TRUE(tap("DaoJu_Hammer/ItemButtonAdd"));
    EXPECT_FALSE(game()->isClockRunning());
    // Three seconds with the panel open must not cost any time.
    advance(3);
    EXPECT_EQ(game()->getTimeLeft(), left);
    ASSERT_TRUE(tap(w.tapped));
    EXPECT_FALSE(KLBuyGamePropPanel::Instance->isShown());
    // The clock need not run again at once after the panel closes; it has to within this time.
    advance(3.5f);
    EXPECT_TRUE(game()->isClockRunning());
    advance(2);
    // Two more seconds, so that a drop shows even in whole seconds.
    EXPECT_LT(game()->getTimeLeft(), left);
  }
}

TEST_F(ItemsTest, FiveMovesFlyToTheMovesLabelAndTheStockDropsAtOnce) {
  prepareSave(31);
  KLBaseDataCenter::SaveDaoJu("AddFiveStep", 1, true);
  enterStage(31);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(settle());
  // A small known number, so that 2 + 5 = 7 can be checked exactly.
  board()->setMoveCount(2);
  ASSERT_TRUE(tap("AddFiveStep/Btn_ChooseDaoJu"));
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("AddFiveStep"), 0);
  EXPECT_EQ(stockShown("AddFiveStep"), 0);
  // The stock is already gone, but the moves count only when their flight lands, within the next
  // 0.8 s.
  EXPECT_EQ(board()->getMoveCount(), 2);
  advance(0.8f);
  EXPECT_EQ(board()->getMoveCount(), 7);
  EXPECT_EQ(movesShown(), 7);
}

TEST_F(ItemsTest, AWonStageRefusesItemsDuringItsCelebrationAndBonusTime) {
  prepareSave(31);
  KLBaseDataCenter::SaveDaoJu("AddFiveStep", 2, true);
  KLBaseDataCenter::SaveDaoJu("DaoJu_Hammer", 2, true);
  enterStage(31);
  ASSERT_TRUE(waitForPlay());
  // Plenty of moves, so that the stage is not lost for want of them.
  board()->setMoveCount(40);
  ASSERT_TRUE(playUntilDecided());
  ASSERT_TRUE(game()->isStageWon());
  const int moves = board()->getMoveCount();
  // The waits add up: the items are tried at 0, 2.5 and 5 seconds after the decision.
  for (float wait : {0.0f, 2.5f, 2.5f}) {  // celebration, bonus banner, bonus time
    advance(wait);
    // Calls the handler directly, so the refusal has to come from the game itself and not from a
    // covered or disabled button.
    game()->itemButtenClick("AddFiveStep");
    game()->itemButtenClick("DaoJu_Hammer");
    EXPECT_EQ(KLGameScenePanelManger::m_UseItemName, "");
    EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("AddFiveStep"), 2);
  }
  // Longer than the 0.8 s flight of the five moves, so that moves sent off by mistake would have
  // landed by now.
  advance(1);
  // Fewer is allowed, since bonus time may use moves up.
  EXPECT_LE(board()->getMoveCount(), moves) << "moves were added to a won stage";
  for (int i = 0; i < 60 * 20 && !find("Btn_GoToNextLevel"); ++i) frames(1);
  EXPECT_TRUE(find("Btn_GoToNextLevel")) << "the win went on wrong";
}

TEST_F(ItemsTest, StartItemsArriveOnASettledBoardAndTheHammerIsCreditedAtOnce) {
  prepareSave(21);
  enterStage(21, /*addThreeStep=*/true, /*hammer=*/true, /*sameColour=*/true);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("DaoJu_Hammer"), 1) << "a paid start item waits for its flight";
  EXPECT_EQ(stockShown("DaoJu_Hammer"), 1);
  // The board only ever takes moves: the flight's landing is the one rise, of three.
  std::vector<int> rises;
  // Compares the count frame by frame for six seconds and keeps every increase. One rise of 3
  // passes; three rises of 1, or a second landing, would not.
  for (int i = 0, before = board()->getMoveCount(); i < 60 * 6; ++i, frames(1)) {
    if (board()->getMoveCount() > before) rises.push_back(board()->getMoveCount() - before);
    before = board()->getMoveCount();
  }
  EXPECT_EQ(rises, std::vector<int>{3});
  EXPECT_EQ(movesShown(), board()->getMoveCount());
  // Still one after the flight: its landing must not credit the hammer a second time.
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("DaoJu_Hammer"), 1);
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(settle());
  int colourPieces = 0;
  // Goes over the whole board and skips cells without a piece; exactly one colour piece may be
  // there.
  for (int r = 0; r < board()->getBoardHeight(); ++r)
    for (int c = 0; c < board()->getBoardWidth(); ++c)
      if (KLCrushSprite* p = board()->pieceAt(r, c)) colourPieces += p->getDisplayMode() == DisplayMode::HolyLight;
  EXPECT_EQ(colourPieces, 1);
}

// Stage 2's tutorial ends with its last guided move, in the middle of the cascade: the colour
// item taken into the stage goes onto the board only once that has settled.
TEST_F(ItemsTest, StartItemsWaitForTheBoardATutorialLeftFalling) {
  prepareSave(2);
  enterStage(2, false, false, /*sameColour=*/true);
  ASSERT_TRUE(waitForPlay());
  const TeachStep* first = teachStep(GameTeachLevel, 2, 1);
  const TeachStep* second = teachStep(GameTeachLevel, 2, 2);
  doTeachStep(*first);
  ASSERT_TRUE(settle());
  // The last guided move is not followed by settle(), since the test needs the tutorial to end
  // while pieces are still falling.
  drag(second->hand.from, second->hand.to);
  // Settled frames in a row up to now; one falling frame sets it back to 0.
  int settledFrames = 0;
  bool closedFalling = false;
  for (int i = 0; i < 60 * 8; ++i, frames(1)) {
    // Looks for the moment the test is about, the tutorial already off and the board still moving.
    // Without it the wait below would prove nothing.
    if (!KLGameScenePanelManger::isCurLevelGameTeach && !board()->isSettled() && settledFrames == 0)
      closedFalling = true;
    settledFrames = board()->isSettled() ? settledFrames + 1 : 0;
    // The flying item is known by its picture, compared by sprite frame. The check for a frame
    // comes first, so that a sprite without one cannot equal a failed lookup.
    for (eng::Node* child : board()->getChildren())
      if (auto* sprite = dynamic_cast<eng::Sprite*>(child);
          sprite && sprite->getSpriteFrame() &&
          sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("DaoJu_tongsexiao.png")) {
        EXPECT_TRUE(closedFalling) << "the tutorial closed on a settled board: nothing to wait for";
        // 88 frames are just under a second and a half at 60 a second, all of them on a resting
        // board.
        EXPECT_GE(settledFrames, 88) << "the colour item came while pieces were falling";
        return;
      }
  }
  // Reached only when eight seconds pass without the item; its arrival returns from inside the
  // loop.
  FAIL() << "the colour item never came";
}

}  // namespace
