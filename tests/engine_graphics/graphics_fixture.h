#pragma once
// Every graphics test starts from the shared fixture with an asset folder of
// its own that the test writes; draw commands are recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/render.h"
#include "engine/core/scene.h"
#include "tests/support/engine_test.h"

namespace eng::test {

using gbtest::kFrame;

// What a renderer was asked to do, in order.
struct DrawEvent {
  enum Kind { Quad, BeginClip, ClipContent, EndClip, BeginTarget, EndTarget } kind = Quad;
  QuadCommand quad{};
  bool inverted = false;
  float threshold = 0;
  const void* target = nullptr;
  Rect area;
};

class RecordingRenderer : public Renderer {
 public:
  void beginFrame() override { events.clear(); }
  void submit(const QuadCommand& quad) override { add(DrawEvent::Quad).quad = quad; }
  void beginClip(bool inverted, float threshold) override {
    DrawEvent& e = add(DrawEvent::BeginClip);
    e.inverted = inverted;
    e.threshold = threshold;
  }
  void beginClipContent() override { add(DrawEvent::ClipContent); }
  void endClip() override { add(DrawEvent::EndClip); }
  void beginTarget(const void* target, const Rect& area) override {
    DrawEvent& e = add(DrawEvent::BeginTarget);
    e.target = target;
    e.area = area;
  }
  void endTarget() override { add(DrawEvent::EndTarget); }

  std::vector<QuadCommand> quads() const;
  // The event kinds as letters: q quad, C begin clip, c content, e end clip,
  // T begin target, t end target.
  std::string sequence() const;
  std::vector<DrawEvent> events;

 private:
  DrawEvent& add(DrawEvent::Kind kind) {
    events.emplace_back();
    events.back().kind = kind;
    return events.back();
  }
};

class GraphicsTest : public gbtest::EngineTest {
 protected:
  void SetUp() override;

  // One frame drawn into the recorder.
  void drawFrame(float dt = 0);

  // A PNG of straight-alpha RGBA pixels, top row first.
  void writePng(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba);
  // A PNG of one colour.
  void writeSolidPng(const std::string& name, int width, int height, uint8_t r = 255, uint8_t g = 255,
                     uint8_t b = 255, uint8_t a = 255);
  void writeJpeg(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b);

  RecordingRenderer renderer;
};

std::string pngBytes(int width, int height, const std::vector<uint8_t>& rgba);
std::string jpegBytes(int width, int height, uint8_t r, uint8_t g, uint8_t b);

}  // namespace eng::test
