// Board rules and one whole move: on the board scene (headless) and on the rules board alone,
// played as the view plays it. Goals: a rule call under 10 us, a move on the rules board under
// 20 us and on the scene under 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "game/board/game_dice.h"
#include "game/board/kl_game_layer.h"
#include "game/rules/turn_runner.h"
#include "game/map/kl_app_delegate.h"

namespace {

constexpr int kSide = 9;

// A 9 x 9 stage: colours laid out diagonally ((row + column) mod 3 + 3), which has no run and
// no move, with a few cells changed by the caller.
struct BenchStage {
  std::vector<int> kinds = std::vector<int>(kSide * kSide, 0);
  std::vector<int> bars = std::vector<int>(kSide * kSide, 0);
  std::vector<int> pieces = std::vector<int>(kSide * kSide, 0);
  int targets[kTargetCount] = {0, 30, 0, 0, 0, 0, 0, 0, 0};
  BenchStage() {
    for (int i = 0; i < kSide * kSide; ++i) pieces[i] = 3 + (i / kSide + i % kSide) % 3;
  }
  void set(int row, int col, int image) { pieces[row * kSide + col] = image; }
};

void quietEngine() {
  eng::setLogSink([](eng::LogLevel, std::string_view, std::string_view) {});
  eng::files::setAssetRoot(BOARD_ASSET_ROOT);
  KLAppDelegate::setUpEngine();
  eng::rng::srand48(5);
}

// A loaded board in a running scene; the board itself is started only when asked.
KLGameLayer* loadBoard(const BenchStage& stage, bool running) {
  KLGameLayer* board = KLGameLayer::create();
  KLBoardHooks hooks;
  hooks.playShuaXinAni = [] {};
  board->setHooks(hooks);
  board->setStageNum(1);
  board->initStage(kSide, kSide, 1000, 99, 6, 5, stage.targets, stage.kinds.data(), stage.bars.data(),
                   stage.bars.data(), stage.pieces.data());
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(board);
  eng::Director::getInstance()->runWithScene(scene);
  eng::Director::getInstance()->stepFrame(1.0f / 60);
  if (running) board->useHolyLightItem(false);
  return board;
}

void stepUntilSettled(KLGameLayer* board) {
  for (int frame = 0; frame < 2000 && !(board->isSettled() && board->isTouchAllowed()); ++frame)
    eng::Director::getInstance()->stepFrame(1.0f / 60);
}

void BM_DetectionPass(benchmark::State& state) {
  quietEngine();
  KLGameLayer* board = loadBoard(BenchStage(), false);
  for (auto _ : state) board->checkAndRemoveChain();
  eng::Director::getInstance()->reset();
}
BENCHMARK(BM_DetectionPass)->Unit(benchmark::kMicrosecond);

void BM_CheckIsGameGoOnWithoutMove(benchmark::State& state) {
  quietEngine();
  KLGameLayer* board = loadBoard(BenchStage(), false);
  for (auto _ : state) benchmark::DoNotOptimize(board->checkIsGameGoOn());
  eng::Director::getInstance()->reset();
}
BENCHMARK(BM_CheckIsGameGoOnWithoutMove)->Unit(benchmark::kMicrosecond);

// A run of three gone from the bottom row: the columns above fall, three new pieces drop in.
// Each pass needs a freshly loaded board, and pausing the timer around the load costs about
// half a microsecond itself: the pass is timed on its own (the "Time" column; "CPU" counts the
// loads too).
void BM_GravityPass(benchmark::State& state) {
  quietEngine();
  BenchStage stage;
  for (int col = 3; col < 6; ++col) stage.kinds[col] = static_cast<int>(CellKind::EmptyStart);
  for (auto _ : state) {
    eng::Director::getInstance()->reset();
    KLGameLayer* board = loadBoard(stage, false);
    const auto start = std::chrono::steady_clock::now();
    board->fillVacancies();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  eng::Director::getInstance()->reset();
}
BENCHMARK(BM_GravityPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From the drag to the settled turn end, every frame stepped at 1/60 s.
void BM_WholeMove(benchmark::State& state) {
  quietEngine();
  BenchStage stage;
  stage.set(0, 0, 1);
  stage.set(0, 2, 1);
  stage.set(1, 1, 1);
  auto* input = eng::Director::getInstance()->getEventDispatcher();
  for (auto _ : state) {
    state.PauseTiming();
    eng::Director::getInstance()->reset();
    KLGameLayer* board = loadBoard(stage, true);
    stepUntilSettled(board);
    const eng::Vec2 from = board->positionOfItem(1, 1);
    state.ResumeTiming();
    input->injectTouchBegan(1, from);
    input->injectTouchMoved(1, from + eng::Vec2(0, -53));
    input->injectTouchEnded(1, from + eng::Vec2(0, -53));
    stepUntilSettled(board);
  }
  eng::Director::getInstance()->reset();
}
BENCHMARK(BM_WholeMove)->Unit(benchmark::kMicrosecond);

// The same move on the rules board alone: from the drag to the settled turn end, frame by
// frame as the view would play it. Each round starts from a copy of the settled board.
void BM_WholeMoveOnTheRules(benchmark::State& state) {
  eng::rng::srand48(5);
  BenchStage stage;
  stage.set(0, 0, 1);
  stage.set(0, 2, 1);
  stage.set(1, 1, 1);
  const klrules::StageSetup setup{kSide,          kSide,        1000, 99, 6, 5, stage.targets, stage.kinds.data(),
                                  stage.bars.data(), stage.bars.data(), stage.pieces.data()};
  klrules::Board settled;
  settled.setStageNum(1);
  settled.initStage(setup, gameDice());
  {
    klrules::TurnRunner turns(settled, gameDice());
    turns.start(false);
    while (!turns.settled()) turns.frame();
  }
  const int from = settled.cellOf(1, 1);
  const int to = settled.cellOf(0, 1);
  for (auto _ : state) {
    klrules::Board board = settled;
    klrules::TurnRunner turns(board, gameDice());
    turns.drag(from, to);
    while (!turns.settled()) turns.frame();
    benchmark::DoNotOptimize(board.getTotolScore());
  }
}
BENCHMARK(BM_WholeMoveOnTheRules)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
