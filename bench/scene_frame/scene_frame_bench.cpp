// One frame of a play scene through the whole scene graph and the GL
// adaptor, offscreen: a full 9 × 9 board of pieces with their child sprites
// (a third of them special pieces with moving arrows), a HUD of 30 text
// labels and two particle systems. Reports the main thread's time for the
// frame (actions, visit, submission and the GL calls; the software
// rasteriser finishes outside the timing) and the draw calls it took, and
// the scene graph's own share of it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/offscreen_frames.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/platform/frame_loop.h"
#include "engine/services/file_utils.h"
#include "engine/ui/text.h"

namespace {

using eng::Vec2;

constexpr const char* kMonsters[8] = {
    "C_Monster_zise_Crush.png", "C_Monster_hongse_Crush.png",    "C_Monster_huangse_Crush.png",
    "C_Monster_lanse_Crush.png", "C_Monster_lvse_Crush.png",     "C_Monster_taohongse_Crush.png",
    "C_Monster_heibai_Crush.png", "C_Monster_zongse_Crush.png"};

eng::Sprite* frame(const char* name, Vec2 at, float scale = 1) {
  auto* s = eng::Sprite::createWithSpriteFrameName(name);
  s->setPosition(at);
  s->setScale(scale);
  return s;
}

// A piece as the board builds one: a 52-point node with two background
// tiles, four arrow slots and the monster on top.
eng::Node* piece(int row, int col) {
  auto* p = eng::Node::create();
  p->setContentSize({52, 52});
  p->setPosition(6 + col * 52.f, 150 + row * 52.f);
  const bool special = (row * 9 + col) % 3 == 0;
  p->addChild(frame(special ? "P_game_BGdanpai01.png" : "crush_n.png", {26, 26}, 0.5f), 0, 1000);
  p->addChild(frame(special ? "P_game_BGdanpai02.png" : "crush_n.png", {26, 26}, 0.5f), 0, 2000);
  for (int i = 0; i < 4; ++i) {
    auto* arrow = frame(special && i >= 2 ? "P_game_jiantou20.png" : "crush_n.png", {26, 26}, 0.5f);
    if (special && i >= 2)
      arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
          eng::MoveBy::create(0.25f, {i == 2 ? -10.f : 10.f, 0}), eng::MoveBy::create(0.2f, {i == 2 ? 10.f : -10.f, 0}))));
    p->addChild(arrow, -1, 100 * (i + 1));
  }
  p->addChild(frame(kMonsters[(row * 5 + col * 3) % 8], {26, 26}, 0.5f), 2, 5566);
  return p;
}

eng::Scene* playScene() {
  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Rerid.plist");
  auto* scene = eng::Scene::create();
  auto* background = eng::Sprite::create("P_game_BG02.png");
  background->setPosition(240, 426.5f);
  scene->addChild(background, -1);
  auto* board = eng::Layer::create();
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) board->addChild(piece(row, col));
  scene->addChild(board);
  for (int i = 0; i < 30; ++i) {
    auto* label = eng::ui::Text::create("目标 " + std::to_string(i * 7), "ttf/DFPHaiBaoW12-GB.ttf", 18);
    label->enableOutline({90, 40, 20, 255}, 1);
    label->setPosition(60 + (i % 5) * 90.f, 660 + (i / 5) * 30.f);
    scene->addChild(label, 5);
  }
  for (const char* file : {"stars.plist", "blockDown.plist"}) {
    auto* particles = eng::ParticleSystemQuad::create(file);
    particles->setDuration(-1);
    particles->setPosition(file[0] == 's' ? 120 : 360, 400);
    scene->addChild(particles, 6);
  }
  return scene;
}

eng::platform::Window& window() {
  static eng::platform::Window& w = []() -> eng::platform::Window& {
    eng::platform::Window& opened = gbbench::offscreenWindow("bench_scene_frame", GB_ASSET_DIR);
    eng::files::setSearchPaths({"CrushRes", "effect", "music", "plist", "GameCsd"});
    return opened;
  }();
  return w;
}

void BM_PlaySceneFrame(benchmark::State& state) {
  eng::platform::Window& w = window();
  auto* director = eng::Director::getInstance();
  w.attach();  // every run: the director forgets its renderer when reset
  director->setDesignResolutionSize(480, 853, eng::ResolutionPolicy::ExactFit);
  director->runWithScene(playScene());
  // Settle: textures uploaded, labels rendered, particles at full count.
  for (int i = 0; i < 120; ++i) w.stepFrame(1.0f / 60);
  glFinish();
  gbbench::FrameTimer timer(state, w);
  for (auto _ : state) timer.frame();
  timer.reportFrame();
  director->reset();
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond);

// The scene graph's own share of the frame: actions, updates, the visit and
// the commands, handed to a renderer that only counts them.
void BM_PlaySceneFrameSceneGraphOnly(benchmark::State& state) {
  window();  // the same assets and search paths
  auto* director = eng::Director::getInstance();
  gbbench::CountingRenderer settling, counter;
  director->setDesignResolutionSize(480, 853, eng::ResolutionPolicy::ExactFit);
  director->setRenderer(&settling);
  director->runWithScene(playScene());
  for (int i = 0; i < 120; ++i) director->stepFrame(1.0f / 60);
  director->setRenderer(&counter);
  for (auto _ : state) director->stepFrame(1.0f / 60);
  counter.reportQuads(state);
  director->reset();
}
BENCHMARK(BM_PlaySceneFrameSceneGraphOnly)->Unit(benchmark::kMicrosecond);

// A second of the real-time loop (60 frames at 1/60 s, offscreen so no
// vsync): wall time should be a second, and the main thread's CPU time only
// the frames' own work, the rest spent asleep in the event queue.
void BM_PacedSecondOfFrames(benchmark::State& state) {
  eng::platform::Window& w = window();
  auto* director = eng::Director::getInstance();
  w.attach();
  director->setDesignResolutionSize(480, 853, eng::ResolutionPolicy::ExactFit);
  director->runWithScene(playScene());
  for (int i = 0; i < 120; ++i) w.stepFrame(1.0f / 60);
  double threadSeconds = 0;
  for (auto _ : state) {
    eng::platform::LoopOptions loop;
    loop.frames = 60;
    const double before = gbbench::threadCpuSeconds();
    eng::platform::runFrameLoop(w, loop);
    threadSeconds += gbbench::threadCpuSeconds() - before;
  }
  state.counters["main_thread_cpu_ms"] = benchmark::Counter(threadSeconds * 1e3, benchmark::Counter::kAvgIterations);
  director->reset();
}
BENCHMARK(BM_PacedSecondOfFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
