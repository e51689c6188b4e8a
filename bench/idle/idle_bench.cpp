// What a frame costs when little or nothing moves, through the game's own
// real-time frame loop: the whole process's CPU (every thread, the software
// rasteriser's among them) over a span of idle play, and the frames per
// second of a scrolling map and of a stage played move after move, with the
// pixels shaded per frame.
//
//   bench_idle SCENE [seconds] [--window] [--damage]
//
// SCENE is one of
//   map      the world map of a player at stage 60, left alone
//   stage    stage 21 after its intro, waiting for a move
//   win      the win panel of stage 11, its count-up done
//   scroll   the map flung up and down by a finger
//   cascade  stage 21 played by the greedy player, a move as soon as it settles
// Offscreen unless --window (a real window with vsync: needs a display);
// --damage prints the rectangles each frame drew again.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/offscreen_frames.h"
#include "engine/core/director.h"
#include "engine/core/quad_box.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/script.h"
#include "engine/platform/window.h"
#include "engine/services/file_utils.h"
#include "engine/services/random.h"
#include "engine/services/settings_store.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_end_panel.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_teach_steps.h"
#include "tests/support/temp_dir.h"
#include "tools/playtest/players.h"

namespace {

using Clock = std::chrono::steady_clock;

eng::Director& director() { return *eng::Director::getInstance(); }

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Between the director's culling and the GL adaptor: the pixels that a
// frame drawn whole covers, each quad's box within the surface it is drawn
// on (the screen, or a render target), in that surface's pixels; and those
// the GL adaptor says it shaded (none for a frame it did not draw).
class ShadingCounter : public eng::Renderer {
 public:
  void setNext(eng::render::GlRenderer* next) { next_ = next; }
  // Each drawn frame's rectangles, on stdout.
  void printDamage() { printsDamage_ = true; }
  void beginFrame() override {
    const eng::Director& d = director();
    surfaces_.assign(1, {eng::QuadBox::of(eng::Rect(d.getVisibleOrigin(), d.getVisibleSize())), d.getScaleX() * d.getScaleY()});
    pixels_ = 0;
    next_->beginFrame();
  }
  void submit(const eng::QuadCommand& quad) override {
    const Surface& s = surfaces_.back();
    const eng::QuadBox box = eng::QuadBox::of(quad).intersection(s.area);
    if (!box.isEmpty()) pixels_ += double(box.maxX - box.minX) * (box.maxY - box.minY) * s.pixelsPerArea;
    next_->submit(quad);
  }
  void endFrame() override {
    next_->endFrame();
    total_ += pixels_;
    if (next_->drewFrame()) {
      shaded_ += double(next_->stats().pixels);
      ++drawn_;
      if (printsDamage_) {
        std::printf("frame %ld, %d draws, %d quads, %lld pixels:", frames_, next_->stats().drawCalls, next_->stats().quads, (long long)next_->stats().pixels);
        for (const eng::render::PixelBox& b : next_->damaged()) std::printf(" %d,%d %dx%d", b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        std::printf("\n");
      }
    }
    ++frames_;
  }
  void beginClip(bool inverted, float threshold) override { next_->beginClip(inverted, threshold); }
  void beginClipContent() override { next_->beginClipContent(); }
  void endClip() override { next_->endClip(); }
  void beginTarget(const void* target, const eng::Rect& area) override {
    const auto* texture = static_cast<const eng::Texture2D*>(target);
    const double pixels = texture ? double(texture->getPixelsWide()) * texture->getPixelsHigh() : 0;
    const double points = double(area.size.width) * area.size.height;
    surfaces_.push_back({eng::QuadBox::of(area), points > 0 ? pixels / points : 0});
    next_->beginTarget(target, area);
  }
  void endTarget() override {
    if (surfaces_.size() > 1) surfaces_.pop_back();
    next_->endTarget();
  }
  bool canShow(const eng::Rect& box) const override { return next_->canShow(box); }
  bool holdsDrawing(const void* target) const override { return next_->holdsDrawing(target); }

  // Per frame, on average.
  double whole() const { return frames_ ? total_ / double(frames_) : 0; }
  double shaded() const { return frames_ ? shaded_ / double(frames_) : 0; }
  double drawnShare() const { return frames_ ? double(drawn_) / double(frames_) : 0; }

 private:
  struct Surface {
    eng::QuadBox area;
    double pixelsPerArea;
  };
  eng::render::GlRenderer* next_ = nullptr;
  std::vector<Surface> surfaces_;
  double pixels_ = 0, total_ = 0, shaded_ = 0;
  long frames_ = 0, drawn_ = 0;
  bool printsDamage_ = false;
};

struct Bench {
  eng::platform::Window* window = nullptr;
  ShadingCounter counter;
  gbtest::TempDir save;
};

void fail(const std::string& what) {
  std::fprintf(stderr, "bench_idle: %s\n", what.c_str());
  std::exit(1);
}

std::unique_ptr<eng::platform::Window> openWindow(bool inWindow) {
  if (!inWindow) gbbench::useOffscreenVideo();
  eng::platform::WindowOptions options;
  options.offscreen = !inWindow;
  options.vsync = inWindow;
  std::string error;
  auto window = eng::platform::Window::open(options, error);
  if (!window) fail(error);
  const eng::render::GlContext& context = window->context();
  std::fprintf(stderr, "bench_idle: %s, %s; the screen %s\n", inWindow ? "window" : "offscreen",
               context.description().c_str(),
               context.keepsScreen()     ? "keeps its pixels"
               : context.screenAge() > 0 ? "tells its age"
                                         : "is copied whole");
  return window;
}

// The program launched, with every stage below `stage` passed and their tutorials seen.
void launch(Bench& bench, int stage) {
  std::string error;
  if (!eng::SettingsStore::openShared(bench.save.file("settings.db"), &error)) fail(error);
  eng::files::setAssetRoot(GB_ASSET_DIR);
  eng::rng::setFixedSeed(7);
  bench.window->attach();
  KLAppDelegate().applicationDidFinishLaunching();
  KLMapScene::isPlayMusic = KLMapScene::isPlaySound = false;
  for (int passed = 1; passed < stage; ++passed) KLBaseDataCenter::SavePassLevelData({passed, true, 3});
  for (int level : {1, 2, 3, 4, 5, 8, 18})
    if (level < stage) KLBaseDataCenter::setLevelIsTeach(level);
  for (auto kind : {GameTeachTieChui, GameTeachZhaDan, GameTeachMoFaBang}) KLBaseDataCenter::SetIsGameTeach(kind);
  KLBaseDataCenter::setXinShouTaskGameTeach();
}

// Frames as fast as they go, drawn and shown, through the counter.
void frames(Bench& bench, int count) {
  for (int i = 0; i < count; ++i) {
    bench.window->pollEvents();
    bench.window->stepFrame(1.0f / 60);
    bench.window->present();
  }
}

void openMap(Bench& bench) {
  launch(bench, 60);
  director().replaceScene(KLMapScene::createScene());
  frames(bench, 3 * 60);
}

KLGameLayer* board() { return KLGameScenePanelManger::m_GameLayer; }

void openStage(Bench& bench, int stage) {
  launch(bench, stage);
  KLBaseDataCenter::StageNum = stage;
  director().replaceScene(KLGameScene::createScene());
  frames(bench, 6 * 60);
}

eng::Vec2 cellAt(int index) {
  const int w = board()->getBoardWidth();
  return board()->convertToWorldSpace(board()->positionOfItem(index / w, index % w));
}

// The greedy player's best swap as a drag, or nothing when it sees none.
std::string bestMoveScript(playtest::PlayerRandom& dice) {
  const auto ranked = playtest::GreedyPlayer::ranked(playtest::GridModel::fromBoard(*board()), dice);
  if (ranked.empty()) return "";
  const eng::Vec2 a = cellAt(ranked[0].from), b = cellAt(ranked[0].to);
  char step[96];
  std::snprintf(step, sizeof step, "drag %.0f,%.0f %.0f,%.0f", a.x, a.y, b.x, b.y);
  return step;
}

void playToTheWinPanel(Bench& bench) {
  openStage(bench, 11);
  playtest::PlayerRandom dice{3};
  for (int moves = 0; moves < 80 && !KLGameScenePanelManger::Instance->isStageDecided(); ++moves) {
    for (int i = 0; i < 20 * 60 && !board()->isSettled(); ++i) frames(bench, 1);
    const std::string move = bestMoveScript(dice);
    if (move.empty()) {
      frames(bench, 60);
      continue;
    }
    std::string error;
    auto steps = eng::platform::parseScript(move, "move", error);
    eng::platform::ScriptPlayer script(std::move(*steps), 1.0 / 60);
    while (!script.done()) {
      script.beforeFrame(director());
      frames(bench, 1);
    }
    frames(bench, 2);
  }
  if (!KLGameScenePanelManger::Instance->isStageWon()) fail("stage 11 was not won");
  for (int i = 0; i < 40 * 60 && !(KLGameEndPanel::Instance && KLGameEndPanel::Instance->isShown()); ++i)
    frames(bench, 1);
  if (!KLGameEndPanel::Instance) fail("no win panel");
  frames(bench, 5 * 60);  // the count-up, the stars and the rewards
}

struct Run {
  long frames = 0;
  double wall = 0, cpu = 0;
};

Run loop(Bench& bench, long frameCount, eng::platform::ScriptPlayer* script = nullptr) {
  eng::platform::LoopOptions options;
  options.frames = frameCount;
  options.realTime = true;
  options.script = script;
  const double cpu = processCpuSeconds();
  const auto start = Clock::now();
  Run run;
  run.frames = eng::platform::runFrameLoop(*bench.window, options);
  run.wall = std::chrono::duration<double>(Clock::now() - start).count();
  run.cpu = processCpuSeconds() - cpu;
  return run;
}

void report(const char* scene, const Run& run, const ShadingCounter& counter) {
  const eng::Size& design = director().getWinSize();
  const double screen = design.width * director().getScaleX() * design.height * director().getScaleY();
  std::printf(
      "%s: %ld frames in %.1f s (%.1f fps), process CPU %.1f %% of a core; a whole frame would shade %.0f pixels "
      "(%.2f screens), shaded %.0f (%.3f screens) a frame, %.0f %% of the frames drawn\n",
      scene, run.frames, run.wall, run.frames / run.wall, 100 * run.cpu / run.wall, counter.whole(),
      counter.whole() / screen, counter.shaded(), counter.shaded() / screen, 100 * counter.drawnShare());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) fail("usage: bench_idle map|stage|win|scroll|cascade [seconds] [--window]");
  const std::string scene = argv[1];
  double seconds = 30;
  bool inWindow = false, printDamage = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0)
      inWindow = true;
    else if (std::strcmp(argv[i], "--damage") == 0)
      printDamage = true;
    else
      seconds = std::atof(argv[i]);
  }
  auto window = openWindow(inWindow);
  KLAppDelegate::setUpEngine();
  Bench bench;
  bench.window = window.get();
  bench.counter.setNext(&window->renderer());
  if (printDamage) bench.counter.printDamage();
  const long count = std::lround(seconds * 60);

  Run run;
  if (scene == "map" || scene == "stage" || scene == "win") {
    if (scene == "map") openMap(bench);
    if (scene == "stage") openStage(bench, 21);
    if (scene == "win") playToTheWinPanel(bench);
    director().setRenderer(&bench.counter);
    run = loop(bench, count);
  } else if (scene == "scroll") {
    openMap(bench);
    director().setRenderer(&bench.counter);
    // Flings up and down, a pause after each, for as long as asked.
    std::string text;
    for (double t = 0; t < seconds; t += 1.6)
      text += "drag 240,250 240,650; wait 0.6; drag 240,650 240,250; wait 0.6\n";
    std::string error;
    auto steps = eng::platform::parseScript(text, "scroll", error);
    if (!steps) fail(error);
    eng::platform::ScriptPlayer script(std::move(*steps), director().getAnimationInterval());
    run = loop(bench, 1, &script);
  } else if (scene == "cascade") {
    openStage(bench, 21);
    director().setRenderer(&bench.counter);
    playtest::PlayerRandom dice{3};
    while (run.wall < seconds && !KLGameScenePanelManger::Instance->isStageDecided()) {
      const std::string move = bestMoveScript(dice);
      std::string error;
      auto steps = eng::platform::parseScript(move.empty() ? "wait 1" : move + "; wait 2", "cascade", error);
      if (!steps) fail(error);
      eng::platform::ScriptPlayer script(std::move(*steps), director().getAnimationInterval());
      const Run one = loop(bench, 1, &script);
      run.frames += one.frames, run.wall += one.wall, run.cpu += one.cpu;
      for (int i = 0; i < 10 * 60 && !board()->isSettled(); ++i) {
        const Run settle = loop(bench, 1);
        run.frames += settle.frames, run.wall += settle.wall, run.cpu += settle.cpu;
      }
    }
  } else {
    fail("no scene " + scene);
  }
  report(scene.c_str(), run, bench.counter);
  director().reset();
  bench.window->attach();
  return 0;
}
