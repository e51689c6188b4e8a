/*
 * Checks the picture code in both directions: images built in memory are written as PNG or encoded
 * as JPEG, decoded again and compared with the source pixels. The JPEG input is produced here with
 * libjpeg, and broken inputs are made by cutting valid files short, so no sample pictures are
 * needed on disk. Tests that touch files work in a temporary folder of their own. The last two
 * also need the shared GL renderer, because they create textures or draw a frame.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// clang-format off: jpeglib.h needs FILE and size_t declared before it
#include <jpeglib.h>
// clang-format on

#include "engine/render/texture_cache.h"
#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

// A file that cannot be opened gives an empty vector, not an error, because the iterator meets the
// end at once.
std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the file can
// be read straight afterwards.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// 16 × 8 pixels: red on the left half, blue on the right, at best quality.
std::vector<uint8_t> encodeJpeg() {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // Starting from null and 0 makes libjpeg allocate the buffer itself and grow it as needed. The
  // caller then owns it and must release it with free.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = 16;
  info.image_height = 8;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. They also set a quality of their
  // own, so the quality call has to follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Zero-filled, so green stays 0 and the loop sets only red and blue. Column 7 gets row[21] =
  // 255, and column 8 gets row[26] = 255. The same row serves all 8 scanlines.
  std::vector<uint8_t> row(16 * 3);
  for (int x = 0; x < 16; ++x) {
    row[x * 3] = x < 8 ? 255 : 0;
    row[x * 3 + 2] = x < 8 ? 0 : 255;
  }
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (info.next_scanline < 8) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  // out and size are final only after jpeg_finish_compress, so the copy comes after it and before
  // the buffer is freed.
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&info);
  free(out);
  return bytes;
}

// Here y counts from the top, unlike RenderTest::at. In a picture 16 wide, (13, 4) starts at byte
// (4 * 16 + 13) * 4 = 308. Nothing checks the range, so callers assert the size first.
Rgba pixel(const Image& image, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

TEST(ImageTest, PngKeepsEveryPixelThroughWriteAndRead) {
  TempDir dir;
  Image image{3, 2, {}};
  // Alpha runs from 0 to 255 in steps of 51. The first pixel is (0, 255, 0, 0): its green survives
  // only if colour is stored unmultiplied, even under zero alpha.
  for (int i = 0; i < 6; ++i)
    image.rgba.insert(image.rgba.end(),
                      {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i * 7), uint8_t(i * 51)});
  std::string error;
  ASSERT_TRUE(writePng((dir / "p.png").string(), image, error)) << error;
  auto back = loadImage((dir / "p.png").string(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba) << "straight alpha, top row first";
}

TEST(ImageTest, JpegDecodesToOpaqueRgba) {
  std::string error;
  auto image = decodeImage(encodeJpeg(), "test.jpg", error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 16);
  ASSERT_EQ(image->height, 8);
  // JPEG is lossy even at quality 100, hence the tolerance of 6. Columns 2 and 13 keep well away
  // from the colour edge at column 8, where the halves may blend.
  EXPECT_TRUE(near(pixel(*image, 2, 4), {255, 0, 0, 255}, 6));
  EXPECT_TRUE(near(pixel(*image, 13, 4), {0, 0, 255, 255}, 6));
}

TEST(ImageTest, BadPicturesGiveAOneLineMessageNamingTheFile) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(
      writePng((dir / "good.png").string(), Image{8, 8, std::vector<uint8_t>(256, 90)}, error));
  std::vector<uint8_t> png = readBytes((dir / "good.png").string());
  std::vector<uint8_t> jpeg = encodeJpeg();
  // Each case fails at a different depth. The first two lack a known signature, header.png has
  // just the 8 signature bytes, cut.png stops halfway, and cut.jpg ends before any picture data.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"empty.png", {}, "neither PNG nor JPEG"},
      {"text.png", {'h', 'e', 'l', 'l', 'o'}, "neither PNG nor JPEG"},
      {"cut.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), "PNG"},
      {"header.png", std::vector<uint8_t>(png.begin(), png.begin() + 8), "unreadable PNG"},
      {"cut.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40), "broken JPEG"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    writeBytes(path, c.bytes);
    // Without this, a failure that set no message would be judged by the text of the case before.
    error.clear();
    EXPECT_FALSE(loadImage(path, error)) << c.name;
    // rfind with position 0 matches only at the start, so the message must begin with the path.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_FALSE(loadImage((dir / "missing.png").string(), error));
  EXPECT_NE(error.find("missing.png: cannot open"), std::string::npos) << error;
}

TEST(ImageTest, PremultiplyScalesColourByAlphaRounding) {
  // Four pixels, one per case: 255 * 128 / 255 gives 128, alpha 0 clears the colour, alpha 255
  // leaves it alone, and at alpha 1 a 255 becomes 1 while a 1 becomes 0.
  Image image{4, 1, {255, 255, 255, 128, 200, 100, 50, 0, 10, 20, 30, 255, 255, 0, 1, 1}};
  premultiplyAlpha(image);
  EXPECT_EQ(image.rgba,
            (std::vector<uint8_t>{128, 128, 128, 128, 0, 0, 0, 0, 10, 20, 30, 255, 1, 0, 0, 1}));
}

TEST_F(RenderTest, TextureCacheSharesByPathAndRetriesFailures) {
  TempDir dir;
  const std::string path = (dir / "late.png").string();
  TextureCache cache;
  std::string error;
  // The file does not exist yet. The same path must succeed once it is written, so a failed load
  // may not be remembered.
  EXPECT_EQ(cache.get(path, error), nullptr);
  EXPECT_NE(error.find("late.png"), std::string::npos) << error;
  ASSERT_TRUE(writePng(path, Image{2, 2, std::vector<uint8_t>(16, 255)}, error));
  auto first = cache.get(path, error);
  ASSERT_NE(first, nullptr) << error;
  // Equal pointers show that the second call returned the same texture and did not load another.
  EXPECT_EQ(cache.get(path, error), first);
  EXPECT_EQ(first->width(), 2);
}

TEST_F(RenderTest, ScreenshotPngHoldsTheFramePixels) {
  renderer().beginFrame({10, 20, 30, 255});
  renderer().drawSolidQuad(quad({0, 0, 100, 50}, {200, 0, 0, 255}));
  renderer().drawQuad(quad({200, 700, 80, 80}, Rgba::premultiplied(255, 255, 255, 77)),
                      plain({0, 255, 0, 255}));
  renderer().endFrame();
  TempDir dir;
  const std::string path = (dir / "shot.png").string();
  std::string error;
  ASSERT_TRUE(renderer().saveScreenshot(path, error)) << error;
  // Both the screenshot and this read happen after endFrame with no drawing between them, so the
  // bytes can be compared exactly.
  const Image frame = renderer().readFrame();
  auto back = loadImage(path, error);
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
