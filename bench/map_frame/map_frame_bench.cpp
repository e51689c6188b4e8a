// The world map offscreen, through the whole scene graph and the GL
// adaptor: its build up to the first frame drawn (the markers near the
// current stage, the rest come later), and one frame while it scrolls, with
// all 120 markers, the header, the clouds and the guide. Reports the main
// thread's time and the draw calls of a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/offscreen_frames.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/services/settings_store.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/scroll_view.h"
#include "game/board/board_visuals.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_map_scene.h"

namespace {

// The window, the game's engine set-up, the atlases and a save at stage 60.
eng::platform::Window& window() {
  static eng::platform::Window& w = []() -> eng::platform::Window& {
    eng::platform::Window& opened = gbbench::offscreenWindow("bench_map_frame", GB_ASSET_DIR);
    KLAppDelegate::setUpEngine();
    std::string error;
    const std::string save = (std::filesystem::temp_directory_path() / "glazeberry-bench-map.db").string();
    std::filesystem::remove(save);
    if (!eng::SettingsStore::openShared(save, &error)) {
      std::fprintf(stderr, "bench_map_frame: %s\n", error.c_str());
      std::exit(1);
    }
    for (const char* atlas : kUiAtlases) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    KLBaseDataCenter::init();
    for (int stage = 1; stage < 60; ++stage) KLBaseDataCenter::SavePassLevelData({stage, true, 1 + stage % 3});
    // Seen long ago by a player this far on: its overlay would otherwise hold the map.
    KLBaseDataCenter::setXinShouTaskGameTeach();
    return opened;
  }();
  return w;
}

void BM_MapBuildToFirstFrame(benchmark::State& state) {
  eng::platform::Window& w = window();
  auto* director = eng::Director::getInstance();
  w.attach();
  director->runWithScene(KLMapScene::createScene());
  w.stepFrame(1.0f / 60);  // the layouts parsed and the pictures uploaded once, as the logo leaves them
  glFinish();
  gbbench::FrameTimer timer(state, w);
  for (auto _ : state) {
    // The previous map goes outside the timing.
    state.PauseTiming();
    director->replaceScene(eng::Scene::create());
    w.stepFrame(1.0f / 60);
    glFinish();
    state.ResumeTiming();
    timer.frame([&] { director->replaceScene(KLMapScene::createScene()); });
  }
  timer.reportTime("main_thread_cpu_ms", 1e3);
  director->reset();
}
BENCHMARK(BM_MapBuildToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MapFrameScrolling(benchmark::State& state) {
  eng::platform::Window& w = window();
  auto* director = eng::Director::getInstance();
  w.attach();
  director->runWithScene(KLMapScene::createScene());
  // Settled: every marker filled, the header, the clouds under way.
  for (int i = 0; i < 180; ++i) w.stepFrame(1.0f / 60);
  glFinish();
  auto* scroll = eng::ui::seekNodeByName<eng::ui::ScrollView>(director->getRunningScene(), "ScrollView_Map");
  gbbench::FrameTimer timer(state, w);
  long frame = 0;
  for (auto _ : state) {
    // Up and down the whole map, a little every frame.
    timer.frame([&] { scroll->jumpToPercentVertical(50 + 50 * std::sin(static_cast<float>(frame++) / 120)); });
  }
  timer.reportFrame();
  director->reset();
}
BENCHMARK(BM_MapFrameScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
