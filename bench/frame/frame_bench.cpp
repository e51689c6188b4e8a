// One frame of a scene of 2,000 nodes, each running a sequence of a move, a
// scale and a call back that starts the next sequence, so every frame has
// work and some frames start new actions. Goal: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace {

constexpr int kNodes = 2000;

void arm(eng::Node* node, int i) {
  const float x = static_cast<float>(i % 40) * 12;
  const float y = static_cast<float>(i / 40) * 17;
  node->runAction(eng::Sequence::create(
      eng::MoveTo::create(0.2f + 0.01f * (i % 7), {x + 5, y + 5}), eng::ScaleTo::create(0.1f, 1.1f),
      eng::CallFunc::create([node, i] {
        node->setPosition(static_cast<float>(i % 40) * 12, static_cast<float>(i / 40) * 17);
        node->setScale(1);
        arm(node, i);
      })));
}

void BM_Frame2000Nodes(benchmark::State& state) {
  auto* director = eng::Director::getInstance();
  auto* scene = eng::Scene::create();
  for (int i = 0; i < kNodes; ++i) {
    auto* node = eng::Node::create();
    node->setContentSize({52, 52});
    scene->addChild(node, i % 5);
    arm(node, i);
  }
  director->runWithScene(scene);
  const float dt = 1.0f / 60;
  director->stepFrame(dt);
  for (auto _ : state) director->stepFrame(dt);
  state.counters["nodes"] = kNodes;
  director->reset();
}
BENCHMARK(BM_Frame2000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
