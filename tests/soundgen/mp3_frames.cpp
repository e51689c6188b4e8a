/*
 * Walks an MP3 buffer frame by frame, using each header to find where the next one starts, and
 * stops at the first byte that does not fit. Once the walk succeeds, the first frame is searched
 * for the gapless tag. The delay and padding found there let playedSamples() turn the frame count
 * into a playing length.
 */
#include "tests/soundgen/mp3_frames.h"

#include <cstring>

namespace soundgen::test {
namespace {

constexpr int kSamplesPerFrame = 1152;
// Indexed by the header's four bitrate bits. The 0 at either end marks free format and the
// forbidden value, which parseMp3 refuses.
constexpr int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kSampleRates[4] = {44100, 48000, 32000, 0};

// Reads the "Info" tag and its encoder extension, which hold the delay and padding.
void readTag(const std::vector<uint8_t>& bytes, const Mp3Frame& first, Mp3Stream& stream) {
  // The tag follows the 4-byte header and the side information, which takes 17 bytes in mono and
  // 32 in stereo.
  const size_t at = first.offset + 4 + (first.mono ? 17 : 32);
  if (at + 8 > first.offset + first.size || std::memcmp(&bytes[at], "Info", 4) != 0) return;
  const uint8_t flags = bytes[at + 7];
  size_t extension = at + 8;
  if (flags & 1) extension += 4;    // frame count
  if (flags & 2) extension += 4;    // byte count
  if (flags & 4) extension += 100;  // seek table
  if (flags & 8) extension += 4;    // quality
  // The gapless bytes sit 21 bytes into the encoder extension, whose start depends on which
  // optional fields the flags announce.
  const size_t gapless = extension + 21;
  if (gapless + 3 > first.offset + first.size) return;
  stream.hasTag = true;
  // Two 12-bit numbers share three bytes: 24 01 2C in hex gives delay 0x240 = 576 and padding
  // 0x12C = 300.
  stream.delay = (bytes[gapless] << 4) | (bytes[gapless + 1] >> 4);
  stream.padding = ((bytes[gapless + 1] & 0x0F) << 8) | bytes[gapless + 2];
}

}  // namespace

long Mp3Stream::playedSamples() const {
  const long audioFrames = long(frames.size()) - (hasTag ? 1 : 0);
  return audioFrames * kSamplesPerFrame - delay - padding;
}

Mp3Stream parseMp3(const std::vector<uint8_t>& bytes) {
  Mp3Stream stream;
  size_t at = 0;
  while (at < bytes.size()) {
    // Captures the position by reference, so the message names the start of the frame that failed.
    // Frames read before it stay in the result.
    const auto fail = [&](const std::string& problem) {
      stream.error = problem + " at byte " + std::to_string(at);
      return stream;
    };
    if (at + 4 > bytes.size()) return fail("truncated header");
    const uint8_t* h = &bytes[at];
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return fail("no frame sync");
    if ((h[1] & 0x18) != 0x18) return fail("not MPEG-1");
    if ((h[1] & 0x06) != 0x02) return fail("not Layer III");
    Mp3Frame frame;
    frame.kbps = kBitrates[h[2] >> 4];
    frame.sampleRate = kSampleRates[(h[2] >> 2) & 3];
    if (frame.kbps == 0 || frame.sampleRate == 0) return fail("bad bitrate or sample rate");
    frame.mono = (h[3] >> 6) == 3;
    frame.offset = at;
    // Rounded down, plus the padding byte: 128 kbps at 44100 Hz gives 417 or 418 bytes.
    frame.size = 144 * 1000 * frame.kbps / frame.sampleRate + ((h[2] >> 1) & 1);
    if (at + frame.size > bytes.size()) return fail("truncated frame");
    stream.frames.push_back(frame);
    at += frame.size;
  }
  if (!stream.frames.empty()) readTag(bytes, stream.frames.front(), stream);
  return stream;
}

}  // namespace soundgen::test
