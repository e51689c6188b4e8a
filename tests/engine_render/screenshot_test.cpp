/*
 * Checks PNG writing by a round trip: pictures are written into a temporary folder, decoded again
 * and compared byte for byte. The first two tests call the writer directly, with good and with
 * unusable input, and need no GL. The last draws a real frame and compares the saved file with the
 * renderer's own readback.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/screenshot.h"
#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

// Read back through the engine's own decoder, as the game would.
std::optional<Image> readPng(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return decodeImage(bytes, path, error);
}

// Here y counts rows from the top, unlike RenderTest::at, which counts from the bottom.
Color4B pixel(const Image& image, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

TEST(PngWriterTest, KeepsEveryPixelTopRowFirst) {
  TempDir dir;
  Image image{3, 2, {}};
  // Each pixel differs from the others, the second being (40, 254, 7), so swapped rows or channels
  // would show in the comparison.
  for (int i = 0; i < 6; ++i)
    image.rgba.insert(image.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i * 7), 255});
  std::string error;
  ASSERT_TRUE(writePng((dir / "p.png").string(), image, error)) << error;
  auto back = readPng((dir / "p.png").string(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba);
}

// The short case holds 12 bytes where 2 × 2 pixels of 4 bytes need 16. The last case has a valid
// picture, so only the absent folder can make it fail.
TEST(PngWriterTest, RefusesWithOneLineNamingTheFile) {
  TempDir dir;
  const struct {
    const char* what;
    std::string path;
    Image image;
  } cases[] = {
      {"no pixels", (dir / "empty.png").string(), Image{}},
      {"fewer bytes than the size says", (dir / "short.png").string(),
       Image{2, 2, std::vector<uint8_t>(12, 255)}},
      {"a folder that is not there", (dir / "gone/shot.png").string(),
       Image{1, 1, {1, 2, 3, 255}}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(writePng(c.path, c.image, error)) << c.what;
    // Finding the prefix at position 0 means the message starts with the path.
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
}

TEST_F(RenderTest, ScreenshotPngHoldsTheFramePixels) {
  renderer().beginFrame({10, 20, 30, 255});
  renderer().drawSolidQuad(quad({0, 0, 100, 50}, {200, 0, 0, 255}));
  renderer().drawQuad(quad({200, 700, 80, 80}, premultipliedColor({255, 255, 255}, 77)), plain({0, 255, 0, 255}));
  renderer().endFrame();
  TempDir dir;
  const std::string path = (dir / "shot.png").string();
  std::string error;
  ASSERT_TRUE(renderer().saveScreenshot(path, error)) << error;
  // Nothing is drawn between saving and reading back, so both see the same finished frame and must
  // match exactly.
  const Image frame = renderer().readFrame();
  auto back = readPng(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 480);
  EXPECT_EQ(back->height, 853);
  EXPECT_EQ(back->rgba, frame.rgba);
  // Top row first: the red band at the design bottom is the picture's last rows.
  EXPECT_TRUE(near(pixel(*back, 10, 852), {200, 0, 0, 255}, 0));
  EXPECT_TRUE(near(pixel(*back, 10, 0), {10, 20, 30, 255}, 0));
}

}  // namespace
}  // namespace eng::render::test
