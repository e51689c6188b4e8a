// One frame of the whole game scene, offscreen: the board of stage 21 in play, the HUD with
// its counters, score bar and guide, the item bar with a selected item (its animation and
// particles). On the real renderer it reports the main thread's time for the frame (the
// software rasteriser finishes outside it) and the draw calls it took; on a renderer that
// only counts, the game's and the scene graph's own share.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/offscreen_frames.h"
#include "engine/core/director.h"
#include "engine/runtime/runtime.h"
#include "engine/services/file_utils.h"
#include "engine/services/random.h"
#include "engine/services/settings_store.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kStage = 21;

eng::platform::Window& window() { return gbbench::offscreenWindow("bench_game_frame", GB_ASSET_DIR); }

// The program's start and the stage handed over as the level start panel hands it over;
// then the intro has flown, play has begun and the hammer is selected.
void openStage(eng::platform::Window& w, const gbtest::TempDir& save) {
  std::string error;
  if (!eng::SettingsStore::openShared(save.file("settings.db"), &error)) {
    std::fprintf(stderr, "bench_game_frame: %s\n", error.c_str());
    std::exit(1);
  }
  eng::files::setAssetRoot(GB_ASSET_DIR);
  eng::rng::setFixedSeed(7);
  w.attach();
  KLAppDelegate().applicationDidFinishLaunching();
  for (int passed = 1; passed < kStage; ++passed) KLBaseDataCenter::SavePassLevelData({passed, true, 3});
  KLBaseDataCenter::SaveDaoJu("DaoJu_Hammer", 5, true);
  KLMapScene::isPlayMusic = KLMapScene::isPlaySound = false;
  KLBaseDataCenter::StageNum = kStage;
  eng::Director::getInstance()->replaceScene(KLGameScene::createScene());
  for (int i = 0; i < 6 * 60; ++i) w.stepFrame(1.0f / 60);
  KLGameScenePanelManger::Instance->itemButtenClick("DaoJu_Hammer");
  for (int i = 0; i < 60; ++i) w.stepFrame(1.0f / 60);
  glFinish();
}

void BM_GameSceneFrame(benchmark::State& state) {
  eng::platform::Window& w = window();
  gbtest::TempDir save;
  openStage(w, save);
  gbbench::FrameTimer timer(state, w);
  for (auto _ : state) timer.frame();
  timer.reportFrame();
  eng::runtime::reset();
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

// The game's own share of the frame: the board's and the controller's updates, actions,
// the visit and the commands, handed to a renderer that only counts them.
void BM_GameSceneFrameSceneGraphOnly(benchmark::State& state) {
  eng::platform::Window& w = window();
  gbtest::TempDir save;
  openStage(w, save);
  gbbench::CountingRenderer counter;
  eng::Director::getInstance()->setRenderer(&counter);
  for (auto _ : state) eng::Director::getInstance()->stepFrame(1.0f / 60);
  counter.reportQuads(state);
  eng::runtime::reset();
}
BENCHMARK(BM_GameSceneFrameSceneGraphOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
