// The same seeded moves through the rules board alone, as the playtest plays it, and through
// the board on screen, frame by frame on every stage: the two boards are equal on every
// frame, the player may move on the same frames, and after every turn the pieces on screen
// show the rules board.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scene.h"
#include "game/board/kl_game_layer.h"
#include "game/board/stage_tables.h"
#include "game/rules/turn_runner.h"
#include "tests/support/game_test.h"
#include "tools/playtest/play_runner.h"

namespace {

using namespace playtest;

constexpr float kFrame = 1.0f / 60;
// Enough moves to reach the obstacles' turns and, on the early stages, bonus time.
constexpr int kMoves = 14;
constexpr int kFrameLimit = 60 * 60 * 4;
constexpr int kItemMove = 5;
constexpr int kItems[] = {klrules::kHammer, klrules::kCrossBomb, klrules::kLollipop};
constexpr const char* kItemNames[] = {"DaoJu_Hammer", "CrossBomb", "Lollipop"};

// A swap the board refuses: two pieces that may move, side by side, making no run.
std::optional<Swap> refusedSwap(const klrules::Board& b) {
  for (int i = 0; i + 1 < b.cells(); ++i)
    if (b.colOf(i) + 1 < b.width() && b.isLockCheakSprite(i) && b.isLockCheakSprite(i + 1) &&
        b.getCrushWall(i, klrules::kRight) && !b.swapMakesRun(i, i + 1))
      return Swap{i, i + 1};
  return std::nullopt;
}

// Where an item can act: the first piece of a colour, in a playing cell, that is no machine.
int firstPlainPiece(const klrules::Board& b) {
  for (int i = 0; i < b.cells(); ++i)
    if (!b.piece(i).empty() && b.piece(i).image < kColourImages && !b.hidden(i)) return i;
  return klrules::kNoCell;
}

// The board as text, top row first: image, mode and count of every piece, then the counters.
std::string describe(const klrules::Board& b) {
  std::ostringstream out;
  out << "phase " << static_cast<int>(b.phase()) << " ready " << b.isBoardReady() << " move " << b.isMovePending()
      << " action " << b.isActionPending() << " score " << b.getTotolScore() << " moves " << b.getMoveCount()
      << " combo " << b.getComboCount() << " targets";
  for (int i = 0; i < kTargetCount; ++i) out << ' ' << b.getNeedToRemoveSprite(i);
  for (int r = b.height() - 1; r >= 0; --r) {
    out << '\n';
    for (int c = 0; c < b.width(); ++c) {
      const klrules::Piece& p = b.piece(b.cellOf(r, c));
      if (p.empty())
        out << " --------";
      else
        out << ' ' << p.image << ':' << static_cast<int>(p.mode) << ':' << p.count << (p.marked ? 'm' : '.')
            << (p.ignore ? 'i' : '.') << (p.shown ? 's' : '.') << (p.leaving ? 'l' : '.');
    }
  }
  return out.str();
}

// Every piece and bar on screen stands for the rules board's, where it stands.
void expectPiecesShowTheBoard(const KLGameLayer& layer) {
  const klrules::Board& b = layer.rules();
  for (int i = 0; i < b.cells(); ++i) {
    const int row = i / b.width(), col = i % b.width();
    const klrules::Piece& p = b.piece(i);
    const KLCrushSprite* s = layer.pieceAt(row, col);
    ASSERT_EQ(s != nullptr, !p.empty()) << "cell " << i;
    if (s) {
      EXPECT_EQ(s->getRow(), row);
      EXPECT_EQ(s->getCol(), col);
      EXPECT_EQ(s->getImgIndex(), p.image) << "cell " << i;
      EXPECT_EQ(s->getDisplayMode(), p.mode) << "cell " << i;
      EXPECT_EQ(s->getBlockCount(), p.count) << "cell " << i;
      EXPECT_EQ(s->isVisible(), p.shown) << "cell " << i;
      EXPECT_EQ(s->getParent(), &layer);
      EXPECT_EQ(s->getPosition(), layer.positionOfItem(row, col)) << "cell " << i;
    }
    EXPECT_EQ(layer.hBarAt(row, col) != nullptr, b.hBar(i).present) << "cell " << i;
    EXPECT_EQ(layer.vBarAt(row, col) != nullptr, b.vBar(i).present) << "cell " << i;
  }
  ASSERT_EQ(layer.getBlackHoleList().size(), static_cast<std::size_t>(b.blackHoles().size()));
  for (int k = 0; k < b.blackHoles().size(); ++k)
    EXPECT_EQ(layer.getBlackHoleList()[k], layer.pieceAt(b.blackHoles()[k] / b.width(), b.blackHoles()[k] % b.width()));
}

class Differential : public gbtest::GameTest {};

TEST_F(Differential, EveryStagePlaysTheSameWithAndWithoutItsView) {
  eng::Director* director = eng::Director::getInstance();
  std::set<klrules::BoardEventKind> seen;
  for (int stage = 1; stage <= kStageCount; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const uint32_t seed = static_cast<uint32_t>(stage);
    PlayerRandom aloneDice(boardSeed(stage, seed)), shownDice(boardSeed(stage, seed)), playerDice(seed);

    const StageArrays arrays = stageArrays(stage);
    klrules::Board alone;
    alone.setStageNum(stage);
    alone.setDropRandNum();
    alone.initStage(klrules::stageSetup(arrays.row, arrays.cellKinds, arrays.hBars, arrays.vBars, arrays.pieces),
                    aloneDice);
    alone.clearEvents();
    klrules::TurnRunner turns(alone, aloneDice);
    turns.onEvent = [&](const klrules::BoardEvent& e) { seen.insert(e.kind); };

    director->reset();
    KLGameLayer* shown = KLGameLayer::create();
    shown->setDice(&shownDice);
    ASSERT_TRUE(shown->initWithStageNum(stage));
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(shown);
    director->runWithScene(scene);
    director->stepFrame(kFrame);

    // Every third stage starts with the colour item.
    const bool colourItem = stage % 3 == 0;
    turns.start(colourItem);
    shown->useHolyLightItem(colourItem);

    GreedyPlayer greedy;
    int moves = 0;
    bool refused = false;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
      ASSERT_TRUE(shown->rules() == alone) << "frame " << frame << ", on screen:\n"
                                           << describe(shown->rules()) << "\nalone:\n"
                                           << describe(alone);
      const bool settled = turns.settled();
      ASSERT_EQ(shown->isSettled() && shown->isTouchAllowed(), settled) << "frame " << frame;
      if (alone.getStageOver() || (settled && (alone.getGameOver() || moves == kMoves))) break;
      auto dragOnScreen = [&](const Swap& swap) {
        const int w = alone.width();
        const eng::Vec2 from = shown->positionOfItem(swap.from / w, swap.from % w);
        const eng::Vec2 to = shown->positionOfItem(swap.to / w, swap.to % w);
        director->getEventDispatcher()->injectTouchBegan(1, from);
        director->getEventDispatcher()->injectTouchMoved(1, to);
        director->getEventDispatcher()->injectTouchEnded(1, to);
      };
      if (settled && !alone.getShowTime() && moves == 1 && !refused) {
        // Once a stage, a swap that makes no run: both boards take the pieces there and back.
        refused = true;
        if (const std::optional<Swap> swap = refusedSwap(alone)) {
          ASSERT_FALSE(turns.drag(swap->from, swap->to));
          dragOnScreen(*swap);
          ASSERT_TRUE(shown->rules() == alone) << "after the refused swap";
        }
      } else if (settled && !alone.getShowTime() && moves == kItemMove && stage % 2 == 0) {
        // An item in place of a move: hammer, cross bomb and lollipop in turn.
        const int item = kItems[(stage / 2) % 3];
        const int cell = firstPlainPiece(alone);
        ASSERT_TRUE(turns.useItem(item, cell));
        shown->setUesItemType(kItemNames[(stage / 2) % 3]);
        const eng::Vec2 at = shown->positionOfItem(cell / alone.width(), cell % alone.width());
        director->getEventDispatcher()->injectTouchBegan(1, at);
        director->getEventDispatcher()->injectTouchEnded(1, at);
        ASSERT_TRUE(shown->rules() == alone) << "after the item";
        ++moves;
      } else if (settled && !alone.getShowTime()) {
        expectPiecesShowTheBoard(*shown);
        const std::optional<Swap> swap = greedy.choose(GridModel(alone), playerDice);
        ASSERT_TRUE(swap) << "a settled board has a move";
        ASSERT_TRUE(turns.drag(swap->from, swap->to));
        dragOnScreen(*swap);
        ASSERT_TRUE(shown->rules() == alone) << "after the drag of move " << moves;
        ++moves;
      }
      turns.frame();
      director->stepFrame(kFrame);
    }
    EXPECT_TRUE(moves == kMoves || alone.getStageOver() || alone.getGameOver()) << moves << " moves";
    if (alone.getStageOver()) expectPiecesShowTheBoard(*shown);
    if (HasFatalFailure()) return;
  }
  // The plays went through every kind of turn there is.
  using K = klrules::BoardEventKind;
  for (K kind : {K::Swapped, K::SwapRefused, K::Converted, K::Removed, K::BeamsFired, K::Left, K::LockBroken, K::MeteorHit,
                 K::MachineHit, K::MachineRecharged, K::BarHit, K::BarRemoved, K::HoleShrinks, K::HoleJumps,
                 K::Explosion, K::Streak, K::ColourItem, K::Fell, K::Spawned, K::Replaced, K::Praise, K::NoMoves,
                 K::TargetsDone, K::BonusStreak, K::BonusConverted, K::BonusEnds, K::StageOver, K::ItemStarted,
                 K::ItemUsed})
    EXPECT_TRUE(seen.count(kind)) << "no play reached event " << static_cast<int>(kind);
}

}  // namespace
