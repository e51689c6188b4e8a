// The sandbox through the real window code on the offscreen driver: the
// frame loop with a scripted tap, the screenshot it writes, and what that
// picture shows.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "app/sandbox/sandbox_scene.h"
#include "engine/core/director.h"
#include "engine/graphics/image.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/script.h"
#include "engine/services/audio.h"
#include "engine/services/file_utils.h"
#include "tests/platform/platform_fixture.h"

namespace eng::platform::test {
namespace {

using SandboxRenderTest = PlatformTest;

struct MonsterCase {
  int colour;
  const char* name;
  // Loose channel limits, so shading and filtering do not matter, yet tight enough to tell the six
  // colours apart.
  std::function<bool(int r, int g, int b)> looksLike;
};

TEST_F(SandboxRenderTest, TheScreenshotShowsTheMonstersAndTheButtonAnswersATap) {
  auto* recording = new RecordingAudio;
  // The audio engine now owns the recording; the raw pointer is kept only to read the calls
  // afterwards. The earlier engine is held so that it can be put back.
  auto previous = setAudio(std::unique_ptr<AudioEngine>(recording));
  Director::getInstance()->runWithScene(app::createSandboxScene());

  std::string error;
  auto steps = parseScript("wait 0.2; tap 240,70", "test", error);
  ASSERT_TRUE(steps) << error;
  ScriptPlayer script(*steps, Director::getInstance()->getAnimationInterval());
  TempDir dir;
  const std::string shot = (dir / "sandbox.png").string();
  bool saved = false;
  LoopOptions loop;
  loop.frames = 3;
  loop.realTime = false;
  loop.script = &script;
  // The callback captures locals by reference, which works because runFrameLoop returns before
  // they go out of scope. The result is checked after the loop.
  loop.onLastFrame = [&] { saved = window().renderer().saveScreenshot(shot, error); };
  // At 60 frames a second the 0.2 second wait takes 12 frames and the tap 2. With loop.frames
  // adding 3, the loop runs 17, while the script player counts only its own 14.
  EXPECT_EQ(runFrameLoop(window(), loop), 12 + 2 + 3);  // the wait, the tap, then three more
  EXPECT_EQ(script.framesPlayed(), 12 + 2);
  ASSERT_TRUE(saved) << error;

  bool clicked = false, music = false;
  for (const AudioCall& call : recording->calls()) {
    clicked |= call.op == AudioCall::PlayEffect && call.file == "clickbutten.mp3";
    music |= call.op == AudioCall::PlayMusic && call.file == "mapmusic.mp3" && call.flag;
  }
  EXPECT_TRUE(clicked) << "the scripted tap did not press the button";
  EXPECT_TRUE(music);
  // The recording must not be used after this line, since the engine it belongs to has been
  // replaced.
  setAudio(std::move(previous));

  const auto bytes = files::getDataFromFile(shot);
  auto image = decodeImage(bytes, shot, error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 480);
  ASSERT_EQ(image->height, 853);
  std::set<uint32_t> colours;
  // Packs red, green and blue into one number and leaves alpha out, so pixels that differ only in
  // alpha count as one colour.
  for (size_t i = 0; i + 3 < image->rgba.size(); i += 4)
    colours.insert(image->rgba[i] << 16 | image->rgba[i + 1] << 8 | image->rgba[i + 2]);
  EXPECT_GT(colours.size(), 1000u) << "a flat picture";

  const MonsterCase cases[] = {
      {0, "purple", [](int r, int g, int b) { return b > 150 && r > 100 && g < 100; }},
      {1, "red", [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; }},
      {2, "yellow", [](int r, int g, int b) { return r > 200 && g > 170 && b < 100; }},
      {3, "blue", [](int r, int g, int b) { return b > 180 && r < 110; }},
      {4, "green", [](int r, int g, int b) { return g > 150 && r < 130 && b < 110; }},
      {5, "pink", [](int r, int g, int b) { return r > 220 && g < 170 && b > 150; }},
  };
  for (const MonsterCase& c : cases) {
    // Anywhere on the monster: the picture's top row is the design's top.
    const int cx = static_cast<int>(app::monsterX(c.colour));
    // kMonsterRowY counts from the bottom, but the decoded picture starts with its top row, so the
    // row is subtracted from the height.
    const int cy = image->height - static_cast<int>(app::kMonsterRowY);
    bool found = false;
    // Searches up to 49 × 49 pixels and stops at the first match, so a later pixel cannot
    // overwrite found. Columns are clamped to 0 .. 479 but rows are not, so the monster row must
    // stay at least 24 pixels inside the picture.
    for (int y = cy - 24; y <= cy + 24 && !found; ++y)
      for (int x = std::max(0, cx - 24); x <= std::min(479, cx + 24) && !found; ++x) {
        const uint8_t* p = &image->rgba[(static_cast<size_t>(y) * image->width + x) * 4];
        found = c.looksLike(p[0], p[1], p[2]);
      }
    EXPECT_TRUE(found) << "no " << c.name << " where monster " << c.colour << " should be";
  }
}

}  // namespace
}  // namespace eng::platform::test
