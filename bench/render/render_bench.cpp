// A play-scene frame as the scene walk will submit it: a 9 × 9 board of
// pieces of about six sprites each from one atlas, 30 text labels (a texture
// each) and two particle systems of 200 quads. Reports the main thread's CPU
// time to submit and flush the frame, and the draw calls and quads it took;
// also the GPU side's start-up time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/quad_util.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"

namespace {

using eng::BlendFunc;
using eng::Color4B;
using eng::premultipliedColor;
using eng::Quad;
using namespace eng::render;

struct Scene {
  std::shared_ptr<Texture> background, atlas, spark, star;
  std::vector<std::shared_ptr<Texture>> labels;
  std::vector<Quad> board, text, sparks, stars;
  Quad backdrop;
};

std::shared_ptr<Texture> pattern(int width, int height, uint8_t seed) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 31 + seed);
  return Texture::fromPixels(width, height, rgba.data(), Alpha::Straight);
}

Scene makeScene() {
  Scene s;
  s.background = pattern(480, 853, 1);
  s.atlas = pattern(1024, 1024, 2);
  s.spark = pattern(32, 32, 3);
  s.star = pattern(32, 32, 4);
  s.backdrop = makeQuad({0, 0, 480, 853}, {0, 0, 1, 1}, {});
  // Each piece: shadow, body, glaze, face, eyes and a highlight, 104-pixel
  // frames drawn at half size in a 52-point cell.
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col)
      for (int part = 0; part < 6; ++part) {
        const float x = 6 + col * 52.f + part, y = 200 + row * 52.f - part;
        const float u = (part * 104 % 1024) / 1024.f, v = (row * 104 % 1024) / 1024.f;
        s.board.push_back(makeQuad({x, y, 52 - 2.f * part, 52 - 2.f * part}, {u, v, 104 / 1024.f, 104 / 1024.f},
                                   premultipliedColor({255, 255, 255}, 230)));
      }
  for (int i = 0; i < 30; ++i) {
    s.labels.push_back(pattern(128, 32, static_cast<uint8_t>(10 + i)));
    s.text.push_back(
        makeQuad({10.f + (i % 3) * 150, 700.f + (i / 3) * 14, 128, 32}, {0, 0, 1, 1}, {}));
  }
  for (int i = 0; i < 200; ++i) {
    const float a = i * 0.7f, b = i * 1.3f;
    s.sparks.push_back(makeQuad({100.f + (i * 37 % 280) + a, 300.f + (i * 53 % 300), 12, 12}, {0, 0, 1, 1},
                                premultipliedColor({255, 200, 80}, static_cast<uint8_t>(i))));
    s.stars.push_back(makeQuad({50.f + (i * 41 % 380), 150.f + (i * 29 % 500) + b, 16, 16}, {0, 0, 1, 1},
                               premultipliedColor({255, 255, 255}, 180)));
  }
  return s;
}

void drawScene(Renderer& r, const Scene& s) {
  r.beginFrame({40, 20, 30, 255});
  r.drawQuad(s.backdrop, s.background);
  for (const Quad& q : s.board) r.drawQuad(q, s.atlas);
  for (size_t i = 0; i < s.text.size(); ++i) r.drawQuad(s.text[i], s.labels[i]);
  for (const Quad& q : s.sparks) r.drawQuad(q, s.spark, BlendFunc::ADDITIVE);
  for (const Quad& q : s.stars) r.drawQuad(q, s.star);
  r.endFrame();
}

struct Gpu {
  std::unique_ptr<GlContext> context;
  std::unique_ptr<Renderer> renderer;
  Scene scene;
};

Gpu& gpu() {
  static Gpu& g = *[] {
    auto* made = new Gpu;
    std::string error;
    ContextOptions options;
    options.offscreen = true;
    options.vsync = false;
    made->context = GlContext::create(options, error);
    if (made->context) made->renderer = Renderer::create(*made->context, error);
    if (!made->renderer) {
      std::fprintf(stderr, "bench_render: %s\n", error.c_str());
      std::exit(1);
    }
    std::fprintf(stderr, "bench_render: %s\n", made->context->description().c_str());
    made->scene = makeScene();
    return made;
  }();
  return g;
}

void report(benchmark::State& state, const FrameStats& stats) {
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["quads"] = stats.quads;
}

// The GPU side of start-up: offscreen window, GL context, shaders, the first
// frame drawn and finished. Registered first: it leaves no context current.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    ContextOptions options;
    options.offscreen = true;
    options.vsync = false;
    auto context = GlContext::create(options, error);
    auto renderer = context ? Renderer::create(*context, error) : nullptr;
    if (!renderer) {
      state.SkipWithError(error.c_str());
      break;
    }
    renderer->beginFrame({0, 0, 0, 255});
    renderer->drawSolidQuad(makeQuad({0, 0, 100, 100}, {}, {}));
    renderer->endFrame();
    glFinish();
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the renderer and the GL driver cost the main thread; the software
// rasteriser's own threads finish the frame outside the timing.
void BM_SubmitAndFlushFrame(benchmark::State& state) {
  Gpu& g = gpu();
  for (auto _ : state) {
    drawScene(*g.renderer, g.scene);
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  report(state, g.renderer->stats());
}
BENCHMARK(BM_SubmitAndFlushFrame)->Unit(benchmark::kMicrosecond);

// The whole frame until its pixels exist, on Mesa's software rasteriser:
// wall time, the upper bound a machine without a GPU sees.
void BM_WholeFrameSoftwareGl(benchmark::State& state) {
  Gpu& g = gpu();
  for (auto _ : state) {
    drawScene(*g.renderer, g.scene);
    glFinish();
  }
  report(state, g.renderer->stats());
}
BENCHMARK(BM_WholeFrameSoftwareGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
