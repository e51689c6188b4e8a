// The world map offscreen, through the whole scene graph and the GL
// adaptor: its build up to the first frame drawn (the markers near the
// current stage, the rest come later), and one frame while it scrolls, with
// all 120 markers, the header, the clouds and the guide. Reports the main
// thread's time and the draw calls of a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/platform/window.h"
#include "engine/render/gl.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/layout_loader.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_logo_scene.h"
#include "game/map/kl_map_scene.h"

namespace {

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The window, the game's engine set-up, the atlases and a save at stage 60.
eng::platform::Window& window() {
  static eng::platform::Window& w = *[] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::files::setAssetRoot(GB_ASSET_DIR);
    KLAppDelegate::setUpEngine();
    eng::platform::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    std::string error;
    auto made = eng::platform::Window::open(options, error);
    const std::string save = (std::filesystem::temp_directory_path() / "glazeberry-bench-map.db").string();
    std::filesystem::remove(save);
    if (!made || !eng::SettingsStore::openShared(save, &error)) {
      std::fprintf(stderr, "bench_map_frame: %s\n", error.c_str());
      std::exit(1);
    }
    for (const char* atlas : KLLogoScene::kAtlases) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    KLBaseDataCenter::init();
    for (int stage = 1; stage < 60; ++stage) KLBaseDataCenter::SavePassLevelData({stage, true, 1 + stage % 3});
    return made.release();
  }();
  return w;
}

// Runs step, then draws one frame; the main thread's time for both is
// added up, the rasteriser's finishing and showing the frame are not.
template <class Step>
void timedFrame(benchmark::State& state, eng::platform::Window& w, double& threadSeconds, Step step) {
  const double before = threadCpuSeconds();
  step();
  w.stepFrame(1.0f / 60);
  threadSeconds += threadCpuSeconds() - before;
  state.PauseTiming();
  glFinish();
  w.present();
  state.ResumeTiming();
}

void BM_MapBuildToFirstFrame(benchmark::State& state) {
  eng::platform::Window& w = window();
  auto* director = eng::Director::getInstance();
  w.attach();
  director->runWithScene(KLMapScene::createScene());
  w.stepFrame(1.0f / 60);  // the layouts parsed and the pictures uploaded once, as the logo leaves them
  glFinish();
  double threadSeconds = 0;
  for (auto _ : state) {
    // The previous map goes outside the timing.
    state.PauseTiming();
    director->replaceScene(eng::Scene::create());
    w.stepFrame(1.0f / 60);
    glFinish();
    state.ResumeTiming();
    timedFrame(state, w, threadSeconds, [&] { director->replaceScene(KLMapScene::createScene()); });
  }
  state.counters["main_thread_cpu_ms"] =
      benchmark::Counter(threadSeconds * 1e3, benchmark::Counter::kAvgIterations);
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
  double threadSeconds = 0;
  long frame = 0;
  for (auto _ : state) {
    // Up and down the whole map, a little every frame.
    timedFrame(state, w, threadSeconds,
               [&] { scroll->jumpToPercentVertical(50 + 50 * std::sin(static_cast<float>(frame++) / 120)); });
  }
  state.counters["main_thread_cpu_us"] =
      benchmark::Counter(threadSeconds * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["draw_calls"] = w.renderer().stats().drawCalls;
  state.counters["quads"] = w.renderer().stats().quads;
  director->reset();
}
BENCHMARK(BM_MapFrameScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
