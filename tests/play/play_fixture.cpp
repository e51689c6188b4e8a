/*
 * Builds a save, puts a game scene on the director and plays it through touches and whole frames,
 * then reads the outcome back from the board and the HUD labels. Nearly every helper reaches the
 * game through static pointers, so a stage has to be entered first, and a drag needs a board that
 * is ready. The waits count frames at 60 to the second and hand back an assertion result, which
 * leaves it to the caller whether a timeout ends the test.
 */
#include "tests/play/play_fixture.h"

#include "engine/core/director.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_show_traget.h"
#include "game/play/kl_game_teach.h"
#include "tools/playtest/players.h"

void PlayTest::prepareSave(int stage, bool tutorialsBefore) {
  launch();
  for (int passed = 1; passed < stage; ++passed) KLBaseDataCenter::SavePassLevelData({passed, true, 3});
  if (!tutorialsBefore) return;
  // The comparison is strict, so the stage's own tutorial stays pending: prepareSave(5) marks 1 to
  // 4 done and stage 5 still opens under its tutorial.
  for (int level : {1, 2, 3, 4, 5, 8, 18})
    if (level < stage) KLBaseDataCenter::setLevelIsTeach(level);
  const struct {
    int stage;
    GameTeachState kind;
  } kinds[] = {{14, GameTeachTieChui}, {16, GameTeachZhaDan}, {17, GameTeachMoFaBang},
               {56, GameTeachHeiDong}, {71, GameTeachSuo},    {89, GameTeachJiQi}};
  for (const auto& k : kinds)
    if (k.stage < stage) KLBaseDataCenter::SetIsGameTeach(k.kind);
  // The map's daily-task tutorial comes once five stages are passed.
  if (stage > 5) KLBaseDataCenter::setXinShouTaskGameTeach();
}

void PlayTest::enterStage(int stage, bool addThreeStep, bool hammer, bool sameColour) {
  // createScene() takes no argument, so the number has to be in place before the scene is built;
  // the items go in afterwards, through the scene manager's Instance.
  KLBaseDataCenter::StageNum = stage;
  director()->replaceScene(KLGameScene::createScene());
  KLGameScenePanelManger::Instance->SetIsUseIteam(addThreeStep, hammer, sameColour);
  frames(1);
}

// Runs no frame of its own, so a script player started next sees the stage's first frame; an extra
// one here would shift every timed touch.
void PlayTest::launchIntoStage(int stage) {
  KLAppDelegate().applicationDidFinishLaunching();
  KLMapScene::isPlayMusic = KLBaseDataCenter::getMusicSwitch();
  KLMapScene::isPlaySound = KLBaseDataCenter::getSoundSwitch();
  KLBaseDataCenter::StageNum = stage;
  director()->replaceScene(KLGameScene::createScene());
}

::testing::AssertionResult PlayTest::waitForPlay() {
  for (int i = 0; i < 10 * 60; ++i) {
    KLGameShowTraget* intro = KLGameShowTraget::Instance;
    // A ready board is not enough: while the intro still has its layout, the targets are on their
    // way and play has not begun.
    if (board() && board()->isBoardReady() && intro && !intro->hasLayout()) return ::testing::AssertionSuccess();
    frames(1);
  }
  return ::testing::AssertionFailure() << "the intro did not hand over to play within 10 s";
}

void PlayTest::drag(TeachCell from, TeachCell to) {
  // Both ends are worked out before the finger goes down, in world coordinates as the touches take
  // them. The frame after each phase keeps press, move and lift apart.
  const eng::Vec2 a = board()->convertToWorldSpace(board()->positionOfItem(from.row, from.col));
  const eng::Vec2 b = board()->convertToWorldSpace(board()->positionOfItem(to.row, to.col));
  touchBegan(a);
  frames(1);
  touchMoved(b);
  frames(1);
  touchEnded(b);
  frames(1);
}

::testing::AssertionResult PlayTest::settle(float seconds) {
  const int limit = static_cast<int>(seconds * 60);
  for (int i = 0; i < limit; ++i) {
    // Checked before stepping, so a board already at rest costs no frame. settle(0.3f) gives up
    // after 18 frames.
    if (board()->isSettled()) return ::testing::AssertionSuccess();
    frames(1);
  }
  return ::testing::AssertionFailure() << "the board did not settle within " << seconds << " s";
}

bool PlayTest::playBestMove() {
  const auto ranked = playtest::GreedyPlayer::ranked(playtest::GridModel::fromBoard(*board()), dice);
  if (ranked.empty()) return false;
  const int w = board()->getBoardWidth();
  // Swaps come as flat cell indices, row times width plus column: on a board 9 wide, 21 is row 2,
  // column 3.
  drag({ranked[0].from / w, ranked[0].from % w}, {ranked[0].to / w, ranked[0].to % w});
  return true;
}

::testing::AssertionResult PlayTest::playUntilDecided(int moves) {
  for (int i = 0; i < moves; ++i) {
    if (auto settled = settle(); !settled) return settled;
    if (game()->isStageDecided()) return ::testing::AssertionSuccess();
    // With no swap to make, a second passes instead, and that round still counts towards the
    // limit.
    if (!playBestMove()) frames(60);
  }
  return ::testing::AssertionFailure() << "not decided after " << moves << " moves";
}

::testing::AssertionResult PlayTest::playLastMove() {
  if (auto settled = settle(); !settled) return settled;
  // Set only once the board is at rest, so that the next swap is the one that uses up the last
  // move. Success means decided, not lost: a swap that meets the targets passes too, so callers
  // check isStageWon().
  board()->setMoveCount(1);
  if (!playBestMove()) return ::testing::AssertionFailure() << "no move to play";
  if (auto settled = settle(); !settled) return settled;
  if (!game()->isStageDecided()) return ::testing::AssertionFailure() << "the last move did not decide the stage";
  return ::testing::AssertionSuccess();
}

void PlayTest::doTeachStep(const TeachStep& step) {
  switch (step.waits) {
    case TeachEvent::NextButton: EXPECT_TRUE(tap("GameTeachAni/jiaoxuexiayibu")); break;
    case TeachEvent::CloseButton: EXPECT_TRUE(tap("GameTeachAni/jiaoxueguanbi")); break;
    case TeachEvent::GuidedSwap:
      EXPECT_TRUE(settle());
      // The swap needs resting pieces, and its cascade has to finish before the next step is
      // looked at.
      drag(step.hand.from, step.hand.to);
      EXPECT_TRUE(settle());
      break;
    case TeachEvent::ItemButton: EXPECT_TRUE(tap(std::string(step.item) + "/Btn_ChooseDaoJu")); break;
    case TeachEvent::ItemApplied:
      EXPECT_TRUE(settle());
      tapAt(board()->convertToWorldSpace(board()->positionOfItem(step.allowed.row, step.allowed.col)));
      advance(1.2f);
      break;
    case TeachEvent::TaskButton: ADD_FAILURE() << "no task button in a game"; break;
  }
  frames(2);
}

::testing::AssertionResult PlayTest::walkTutorial() {
  for (int steps = 0; KLGameTeach::Instance && KLGameTeach::Instance->isActive(); ++steps) {
    // Eleven steps are carried out before this gives up; with no tutorial running the loop is
    // skipped and the walk succeeds.
    if (steps > 10) return ::testing::AssertionFailure() << "the tutorial did not end";
    doTeachStep(*KLGameTeach::Instance->getCurrentStep());
  }
  return ::testing::AssertionSuccess();
}

int PlayTest::movesShown() {
  auto* tens = find<eng::ui::TextBMFont>("GameStep1");
  auto* units = find<eng::ui::TextBMFont>("GameStep2");
  // A timed stage has no moves labels, hence -1 rather than a crash. Otherwise "1" and "2" read as
  // 12.
  if (!tens || !units) return -1;
  return std::stoi(tens->getString()) * 10 + std::stoi(units->getString());
}

int PlayTest::counterShown(int image) {
  // Each counter is tagged with its target's image number; an image that is no target of the stage
  // gives -1.
  eng::Node* counter = game()->getTargetNode()->getChildByTag(image);
  auto* label = counter ? counter->getChildByName<eng::ui::TextBMFont*>("RemoveNum") : nullptr;
  return label ? std::stoi(label->getString()) : -1;
}
