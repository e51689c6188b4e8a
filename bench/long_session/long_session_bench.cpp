// A long session offscreen, as a player would leave the game running: a
// stage with locks played by scripted drags for 20 minutes of game time,
// then 200 switches to the next stage with the HUD's button. Reports the
// resident size (and the heap's) after the first game minute, at the end of
// the play, every 100 switches and at its peak, with the growth per game
// minute after the first, in the first 100 switches and per 100 switches
// after those. Goals: under 100 KB a minute, under 1 MB per 100 switches, a
// peak under 250 MB on Mesa's software GL.
//
//   bench_long_session [minutes] [switches]
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/board_scene.h"
#include "bench/support/offscreen_frames.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/gpu_objects.h"
#include "engine/services/random.h"
#include "engine/ui/text_image.h"
#include "game/board/kl_game_layer.h"
#include "game/map/kl_app_delegate.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

// "VmRSS" or "VmHWM" of this process, in KB.
long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + line.find(':') + 1);
  return -1;
}

eng::Director& director() { return *eng::Director::getInstance(); }

KLGameLayer* board() {
  for (eng::Node* child : director().getRunningScene()->getChildren())
    if (auto* found = dynamic_cast<KLGameLayer*>(child)) return found;
  return nullptr;
}

void steps(eng::platform::Window& window, int frames) {
  for (int i = 0; i < frames; ++i) {
    window.pollEvents();
    window.stepFrame(1.0f / 60);
    window.present();
  }
}

// A drag from a random cell to a random side, then the frames until the next
// one; a lost board gets more moves.
void play(eng::platform::Window& window, int frames) {
  eng::EventDispatcher& input = *director().getEventDispatcher();
  for (int done = 0; done < frames; done += 30) {
    KLGameLayer* b = board();
    if (b->getGameOver()) b->addMoveCount(5);
    const int row = int(eng::rng::lrand48() % b->getBoardHeight()), col = int(eng::rng::lrand48() % b->getBoardWidth());
    const eng::Vec2 from = b->convertToWorldSpace(b->positionOfItem(row, col));
    const eng::Vec2 sides[] = {{40, 0}, {-40, 0}, {0, 40}, {0, -40}};
    const eng::Vec2 to = from + sides[eng::rng::lrand48() % 4];
    input.injectTouchBegan(0, from);
    steps(window, 1);
    input.injectTouchMoved(0, to);
    steps(window, 1);
    input.injectTouchEnded(0, to);
    steps(window, 28);
  }
}

// The heap's blocks in use, and what malloc holds from the system: their
// difference is what frees left behind (resident or not).
void report(const char* when, long rss) {
  const auto& gpu = eng::render::liveGpuObjects();
  const struct mallinfo2 heap = mallinfo2();
  std::printf("%-28s %7.1f MB resident, heap %6.1f MB in use of %6.1f (text pictures %4zu KB); GL textures %d, "
              "render targets %d\n",
              when, rss / 1024.0, double(heap.uordblks + heap.hblkhd) / (1 << 20),
              double(heap.arena + heap.hblkhd) / (1 << 20), eng::ui::textImageCacheBytes() / 1024, gpu.textures,
              gpu.renderTargets);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int minutes = argc > 1 ? std::atoi(argv[1]) : 20;
  const int switches = argc > 2 ? std::atoi(argv[2]) : 200;
  eng::platform::Window& window = gbbench::offscreenWindow("bench_long_session", GB_ASSET_DIR);
  KLAppDelegate::setUpEngine();
  eng::rng::srand48(17);

  std::string error;
  eng::Scene* scene = app::createBoardScene(19, error);  // a stage with locks
  if (!scene) {
    std::fprintf(stderr, "bench_long_session: %s\n", error.c_str());
    return 1;
  }
  director().runWithScene(scene);
  steps(window, 2);

  play(window, kFramesPerMinute);
  const long first = statusKb("VmRSS");
  report("after game minute 1", first);
  long halfway = first;
  for (int minute = 2; minute <= minutes; ++minute) {
    play(window, kFramesPerMinute);
    if (minute % 5 == 0 || minute == minutes) report(("after game minute " + std::to_string(minute)).c_str(), statusKb("VmRSS"));
    if (minute == minutes / 2) halfway = statusKb("VmRSS");
  }
  const long played = statusKb("VmRSS");

  const eng::Vec2 next(320, 20);
  eng::EventDispatcher& input = *director().getEventDispatcher();
  long before = played, firstHundred = 0, worst = 0;
  for (int i = 1; i <= switches; ++i) {
    input.injectTouchBegan(0, next);
    input.injectTouchEnded(0, next);
    play(window, 30);
    if (i % 100 == 0 || i == switches) {
      const long now = statusKb("VmRSS");
      report(("after switch " + std::to_string(i)).c_str(), now);
      long& growth = i <= 100 ? firstHundred : worst;
      growth = std::max(growth, now - before);
      before = now;
    }
  }

  std::printf("growth per game minute after the first: %.1f KB (goal under 100)\n",
              minutes > 1 ? double(played - first) / (minutes - 1) : 0.0);
  // Caches still fill, and new pictures still go up, for a few minutes.
  if (minutes >= 4)
    std::printf("growth per game minute over the second half: %.1f KB\n",
                double(played - halfway) / (minutes - minutes / 2));
  // The first stages met fill the bounded caches (the text pictures' above
  // all) towards their budgets; a leak shows in every hundred after them.
  std::printf("growth in the first 100 switches: %.1f KB\n", double(firstHundred));
  if (switches > 100)
    std::printf("growth per 100 switches after the first 100, at most: %.1f KB (goal under 1024)\n", double(worst));
  std::printf("peak resident: %.1f MB (goal under 250)\n", statusKb("VmHWM") / 1024.0);
  director().reset();
  return 0;
}
