// The scene graph's CPU time for one frame of a play scene, without a GPU: a
// 9 × 9 board of pieces of six sprites each from one atlas, a moving arrow,
// a glow clipped to a mask and two particle systems of 200 particles.
// Headless (actions, timers and particles only) and with a renderer that
// records every quad, as a batcher would receive them; reports the quads.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/render.h"
#include "engine/core/scene.h"
#include "engine/graphics/clipping_node.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite.h"

namespace {

using eng::Vec2;

constexpr int kAtlasSide = 1024;
constexpr int kFrameSide = 104;  // a piece's pictures, drawn at half size in a 52-point cell
constexpr int kParticles = 200;

class RecordingRenderer : public eng::Renderer {
 public:
  void beginFrame() override {
    quads.clear();
    clips = 0;
  }
  void submit(const eng::QuadCommand& quad) override { quads.push_back(quad); }
  void beginClip(bool, float) override { ++clips; }
  void beginClipContent() override {}
  void endClip() override {}
  void beginTarget(const void*, const eng::Rect&) override {}
  void endTarget() override {}

  std::vector<eng::QuadCommand> quads;
  int clips = 0;
};

eng::Texture2D* solidTexture(int side, uint8_t shade) {
  return eng::Texture2D::createWithPixels(side, side, std::vector<uint8_t>(std::size_t(side) * side * 4, shade));
}

// A frame of the atlas, picked by its place on the atlas's grid of frames.
eng::Sprite* atlasSprite(eng::Texture2D* atlas, int index, Vec2 at) {
  constexpr int perRow = kAtlasSide / kFrameSide;
  const eng::Rect rect(float(index % perRow * kFrameSide), float(index / perRow * kFrameSide), kFrameSide, kFrameSide);
  auto* sprite = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::createWithTexture(atlas, rect));
  sprite->setPosition(at);
  sprite->setScale(0.5f);
  return sprite;
}

// Shadow, two background tiles, the monster, its face and a highlight.
eng::Node* piece(eng::Texture2D* atlas, int row, int col) {
  auto* p = eng::Node::create();
  p->setContentSize({52, 52});
  p->setPosition(6 + col * 52.f, 150 + row * 52.f);
  const int monster = (row * 5 + col * 3) % 8;
  const int frames[6] = {0, 1, 2, 10 + monster, 20 + monster, 3};
  for (int i = 0; i < 6; ++i) p->addChild(atlasSprite(atlas, frames[i], {26, 26}), i);
  return p;
}

eng::ParticleSystemQuad* particles(eng::Texture2D* spark, Vec2 at, uint32_t seed) {
  eng::ParticleConfig config;
  config.maxParticles = kParticles;
  config.emissionRate = kParticles;  // faster than they die: the system stays full
  config.particleLifespan = 1.5f;
  config.particleLifespanVariance = 0.2f;
  config.angle = 90;
  config.angleVariance = 180;
  config.speed = 60;
  config.speedVariance = 20;
  config.gravity = {0, -40};
  config.startSize = 12;
  config.finishSize = 4;
  config.finishColor = {1, 1, 1, 0};
  auto* system = eng::ParticleSystemQuad::create(config, spark);
  system->setRandomSeed(seed);
  system->setPosition(at);
  return system;
}

eng::Scene* playScene() {
  eng::Texture2D* atlas = solidTexture(kAtlasSide, 200);
  eng::Texture2D* spark = solidTexture(16, 255);
  auto* scene = eng::Scene::create();
  auto* board = eng::Node::create();
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) board->addChild(piece(atlas, row, col));
  scene->addChild(board);

  auto* arrow = atlasSprite(atlas, 30, {240, 600});
  arrow->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::MoveBy::create(0.25f, {-10, 0}), eng::MoveBy::create(0.25f, {10, 0}))));
  scene->addChild(arrow, 3);

  auto* clip = eng::ClippingNode::create(atlasSprite(atlas, 31, {0, 0}));
  clip->setAlphaThreshold(0.05f);
  clip->setPosition(240, 400);
  auto* glow = atlasSprite(atlas, 32, {0, 0});
  glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(2, 360)));
  clip->addChild(glow);
  scene->addChild(clip, 2);

  scene->addChild(particles(spark, {120, 300}, 1), 4);
  scene->addChild(particles(spark, {360, 500}, 2), 4);
  return scene;
}

constexpr float kDt = 1.0f / 60;

// Runs the scene until both particle systems are full.
eng::Director* startScene(RecordingRenderer* renderer) {
  eng::Director* director = eng::Director::getInstance();
  director->reset();
  director->setRenderer(renderer);
  director->runWithScene(playScene());
  for (int i = 0; i < 180; ++i) director->stepFrame(kDt);
  return director;
}

void BM_FrameHeadless(benchmark::State& state) {
  eng::Director* director = startScene(nullptr);
  for (auto _ : state) director->stepFrame(kDt);
  director->reset();
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_FrameRecordingQuads(benchmark::State& state) {
  RecordingRenderer renderer;
  eng::Director* director = startScene(&renderer);
  for (auto _ : state) director->stepFrame(kDt);
  state.counters["quads"] = double(renderer.quads.size());
  state.counters["clips"] = renderer.clips;
  director->setRenderer(nullptr);
  director->reset();
}
BENCHMARK(BM_FrameRecordingQuads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
