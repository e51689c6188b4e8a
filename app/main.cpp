// The desktop program. Until the window and the real scenes exist it runs a
// small sandbox scene headless for a few seconds of frames and prints what
// happened.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace {

constexpr const char* kUsage =
    "Usage: glazeberry [--frames N] [--help] [--version]\n"
    "Runs the sandbox scene headless for N frames at 1/60 s (default 180).\n";

struct Summary {
  int nodes = 0;
  int arrivals = 0;
  int ticks = 0;
};

// A row of pieces that drop into place one after another, squash and bounce
// back up, while a one-second timer counts.
eng::Scene* makeSandbox(Summary& summary) {
  auto* scene = eng::Scene::create();
  auto* layer = eng::Layer::create();
  scene->addChild(layer);
  for (int i = 0; i < 9; ++i) {
    auto* piece = eng::Node::create();
    piece->setContentSize({52, 52});
    piece->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    piece->setPosition(32 + 52 * i, 600);
    layer->addChild(piece, 3, i);
    ++summary.nodes;
    auto* fall = eng::Sequence::create(
        eng::DelayTime::create(0.05f * i), eng::MoveTo::create(0.2f, {32.f + 52 * i, 300}),
        eng::ScaleTo::create(0.1f, 1.2f, 0.8f), eng::ScaleTo::create(0.1f, 1.0f),
        eng::CallFunc::create([&summary] { ++summary.arrivals; }),
        eng::JumpBy::create(0.5f, {0, 0}, 40, 1));
    piece->runAction(eng::RepeatForever::create(fall));
  }
  layer->schedule([&summary](float) { ++summary.ticks; }, 1.0f, "tick");
  return scene;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 180;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::printf("glazeberry %s\n", GLAZEBERRY_VERSION);
      return 0;
    }
    if (!std::strcmp(argv[i], "--frames")) {
      const char* value = i + 1 < argc ? argv[++i] : "";
      char* end = nullptr;
      const long n = std::strtol(value, &end, 10);
      if (*value && *end == '\0' && n > 0 && n <= 1000000) {
        frames = static_cast<int>(n);
        continue;
      }
      std::fprintf(stderr, "glazeberry: --frames needs a count from 1 to 1000000, not \"%s\"\n", value);
      return 2;
    }
    std::fprintf(stderr, "glazeberry: unknown argument \"%s\"\n%s", argv[i], kUsage);
    return 2;
  }

  auto* director = eng::Director::getInstance();
  director->setDesignResolutionSize(480, 853, eng::ResolutionPolicy::ExactFit);
  director->setAnimationInterval(1.0 / 60);
  Summary summary;
  director->runWithScene(makeSandbox(summary));
  const auto dt = static_cast<float>(director->getAnimationInterval());
  for (int i = 0; i < frames; ++i) director->stepFrame(dt);
  std::printf("glazeberry %s sandbox: %d frames (%.2f s), %d pieces, %d landings, %d timer ticks, %zu objects\n",
              GLAZEBERRY_VERSION, frames, frames * dt, summary.nodes, summary.arrivals, summary.ticks,
              eng::Ref::getLiveCount());
  director->reset();
  return 0;
}
