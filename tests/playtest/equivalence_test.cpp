// The runner's play (touch calls straight into the board) and a scripted play of the board
// scene driven through the engine's event dispatcher end on the same board.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/services/random.h"
#include "game/board/kl_game_layer.h"
#include "tests/support/engine_test.h"
#include "tools/playtest/play_runner.h"

namespace {

using namespace playtest;

constexpr float kFrame = 1.0f / 60;

// Everything the two plays must agree on, as text so that a difference shows where it is.
std::string snapshot(const KLGameLayer& board) {
  std::ostringstream out;
  out << "score " << board.getTotolScore() << " moves " << board.getMoveCount() << " targets";
  for (int i = 0; i < kTargetCount; ++i) out << ' ' << board.getNeedToRemoveSprite(i);
  for (int r = board.getBoardHeight() - 1; r >= 0; --r) {
    out << '\n';
    for (int c = 0; c < board.getBoardWidth(); ++c) {
      const KLCrushSprite* p = board.pieceAt(r, c);
      if (p)
        out << p->getImgIndex() << ':' << static_cast<int>(p->getDisplayMode()) << ' ';
      else
        out << "-:- ";
    }
  }
  return out.str();
}

bool settled(const KLGameLayer& board) { return board.isSettled() && board.isTouchAllowed(); }

class Equivalence : public gbtest::EngineTest, public ::testing::WithParamInterface<std::pair<int, uint32_t>> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayRunner::prepareEngine(GLAZEBERRY_BUILD_ASSETS);
  }
};

TEST_P(Equivalence, RunnerAndDispatchedTouchesEndOnTheSameBoard) {
  const auto [stage, seed] = GetParam();

  // The moves: what the greedy player makes of the first dozen turns (fewer when it wins
  // sooner; then both plays go on through bonus time).
  PlaySettings greedy;
  greedy.stage = stage;
  greedy.seed = seed;
  std::vector<Swap> script;
  {
    PlayRunner runner(greedy);
    runner.load();
    while (runner.advance() && runner.moves().size() < 12) {
    }
    script = runner.moves();
  }
  ASSERT_GE(script.size(), 3u) << "stage " << stage;

  PlaySettings scripted = greedy;
  scripted.player = PlayerKind::Scripted;
  scripted.script = script;
  std::string byRunner;
  {
    PlayRunner runner(scripted);
    runner.load();
    while (runner.advance()) {
    }
    ASSERT_EQ(runner.moves().size(), script.size()) << "the board refused a scripted move";
    byRunner = snapshot(*runner.board());
  }

  // The same moves as touches through the dispatcher, at 1/60 s frames.
  eng::Director* director = eng::Director::getInstance();
  director->reset();
  eng::rng::srand48(seed);
  KLGameLayer* board = KLGameLayer::create();
  KLBoardHooks hooks;
  int reshuffleAt = -1, frame = 0;
  hooks.playShuaXinAni = [&] { reshuffleAt = frame + 60; };
  board->setHooks(std::move(hooks));
  ASSERT_TRUE(board->initWithStageNum(stage));
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(board);
  director->runWithScene(scene);
  director->stepFrame(kFrame);
  board->useHolyLightItem(false);
  auto stepFrame = [&] {
    if (reshuffleAt >= 0 && frame >= reshuffleAt) {
      reshuffleAt = -1;
      board->matrixRebuliding();
    }
    director->stepFrame(kFrame);
    ++frame;
  };
  const int w = board->getBoardWidth();
  for (const Swap& swap : script) {
    for (int guard = 0; !settled(*board) && guard < 6000; ++guard) stepFrame();
    ASSERT_TRUE(settled(*board));
    const eng::Vec2 from = board->positionOfItem(swap.from / w, swap.from % w);
    const eng::Vec2 to = board->positionOfItem(swap.to / w, swap.to % w);
    director->getEventDispatcher()->injectTouchBegan(1, from);
    director->getEventDispatcher()->injectTouchMoved(1, to);
    director->getEventDispatcher()->injectTouchEnded(1, to);
    ASSERT_TRUE(board->isMovePending()) << "the board refused a dispatched move";
    stepFrame();
  }
  for (int guard = 0; !settled(*board) && !board->getStageOver() && !board->getGameOver() && guard < 6000; ++guard)
    stepFrame();
  EXPECT_EQ(snapshot(*board), byRunner);
  director->reset();
}

// A plain stage, the holes of stage 47, a black hole, bars and hidden pieces, machines.
INSTANTIATE_TEST_SUITE_P(Stages, Equivalence,
                         ::testing::Values(std::pair{1, 5u}, std::pair{47, 3u}, std::pair{56, 2u},
                                           std::pair{71, 1u}, std::pair{89, 4u}));

}  // namespace
