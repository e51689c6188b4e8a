/*
 * Implements the helpers behind the graphics tests. Draw events held by RecordingRenderer can be
 * read back as quads or as a string of letters, and drawFrame steps the director with that
 * renderer attached. The image helpers encode pixels to PNG or JPEG in memory and pass the bytes
 * to writeAsset, so tests make their pictures on the fly.
 */
#include "graphics_fixture.h"

#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace eng::test {

std::vector<QuadCommand> RecordingRenderer::quads() const {
  std::vector<QuadCommand> out;
  for (const DrawEvent& e : events)
    if (e.kind == DrawEvent::Quad) out.push_back(e.quad);
  return out;
}

std::string RecordingRenderer::sequence() const {
  std::string out;
  // The event kind indexes this string, so the letters must stay in the order of the enum, with
  // Quad first.
  for (const DrawEvent& e : events) out += "qCceTt"[e.kind];
  return out;
}

void GraphicsTest::SetUp() {
  EngineTest::SetUp();
  useOwnAssets();
}

void GraphicsTest::drawFrame(float dt) {
  // The renderer is attached for this one step and detached again, so the director does not keep a
  // pointer to it between calls.
  director()->setRenderer(&renderer);
  director()->stepFrame(dt);
  director()->setRenderer(nullptr);
}

std::string pngBytes(int width, int height, const std::vector<uint8_t>& rgba) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = width;
  png.height = height;
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer, libpng just reports the size needed; the second call writes. A row stride of 0
  // means tightly packed rows, so rgba must hold width * height * 4 bytes.
  png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::string bytes(size, '\0');
  png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

std::string jpegBytes(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it has to be set before this call.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // One row serves for the whole picture, since the colour is the same everywhere.
  std::vector<uint8_t> row(std::size_t(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[x * 3] = r;
    row[x * 3 + 1] = g;
    row[x * 3 + 2] = b;
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  // Finishing flushes the data and sets out and size, so they are read after it. The library
  // allocated the buffer with malloc; the string copies it before free.
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&info);
  free(out);
  return bytes;
}

void GraphicsTest::writePng(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba) {
  writeAsset(name, pngBytes(width, height, rgba));
}

void GraphicsTest::writeSolidPng(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b,
                                 uint8_t a) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, a});
  writePng(name, width, height, rgba);
}

void GraphicsTest::writeJpeg(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  writeAsset(name, jpegBytes(width, height, r, g, b));
}

}  // namespace eng::test
