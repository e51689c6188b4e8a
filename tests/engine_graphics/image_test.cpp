// The one picture decoder: PNG and JPEG to premultiplied RGBA, sizes from
// headers alone, and a clear message for anything else.
#include <span>

#include "engine/graphics/image.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(ImageDecode, PngComesOutPremultipliedTopRowFirst) {
  // Top row: half-transparent red, opaque green; bottom row: clear, opaque white.
  const std::string png = pngBytes(2, 2, {255, 0, 0, 128, 0, 255, 0, 255, 10, 20, 30, 0, 255, 255, 255, 255});
  std::string error;
  std::optional<Image> image = decodeImage(bytesOf(png), "a.png", error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->rgba, (std::vector<uint8_t>{128, 0, 0, 128, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255}));
}

TEST(ImageDecode, JpegIsOpaqueWithItsColour) {
  const std::string jpeg = jpegBytes(16, 8, 200, 40, 90);
  std::string error;
  std::optional<Image> image = decodeImage(bytesOf(jpeg), "bg.jpg", error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  ASSERT_EQ(image->rgba.size(), 16u * 8 * 4);
  EXPECT_NEAR(image->rgba[0], 200, 4);
  EXPECT_NEAR(image->rgba[1], 40, 4);
  EXPECT_NEAR(image->rgba[2], 90, 4);
  EXPECT_EQ(image->rgba[3], 255);
}

TEST(ImageDecode, HeadersGiveTheSizeWithoutDecoding) {
  const std::optional<ImageSize> png = readImageSize(bytesOf(pngBytes(7, 3, std::vector<uint8_t>(7 * 3 * 4))));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 7);
  EXPECT_EQ(png->height, 3);
  // A JPEG's size sits in its frame header, after the other segments.
  const std::optional<ImageSize> jpeg = readImageSize(bytesOf(jpegBytes(33, 17, 0, 0, 0)));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 33);
  EXPECT_EQ(jpeg->height, 17);
}

TEST(ImageDecode, BadBytesGiveOneLineNamingTheFile) {
  const std::string png = pngBytes(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255));
  const std::string jpeg = jpegBytes(8, 8, 1, 2, 3);
  std::string hugePng = png;
  hugePng[16] = 0x7f;  // width far beyond any picture of ours
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "hello, not a picture"},
      {"png cut after its header", png.substr(0, 40)},
      {"png with a damaged body", png.substr(0, 33) + std::string(png.size() - 33, '\x55')},
      {"png claiming a huge size", hugePng},
      {"jpeg cut in its headers", jpeg.substr(0, 20)},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeImage(bytesOf(c.bytes), "pic.png", error)) << c.what;
    EXPECT_EQ(error.rfind("pic.png: ", 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
  EXPECT_FALSE(readImageSize(bytesOf(hugePng)));
  EXPECT_FALSE(readImageSize(bytesOf(jpeg.substr(0, 20))));
}

}  // namespace
}  // namespace eng::test
