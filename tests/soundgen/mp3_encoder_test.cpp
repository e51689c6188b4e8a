#include "tools/soundgen/mp3_encoder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/soundgen/mp3_frames.h"

namespace soundgen {
namespace {

Samples tone(long count, float hz) {
  Samples s(count);
  for (long i = 0; i < count; ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * i / kSampleRate);
  return s;
}

// The gapless tag must give back the exact length, or loops gain a gap at the seam.
TEST(Mp3Encoder, TagGivesBackTheExactLength) {
  for (long count : {100L, 1152L, 44107L}) {
    SCOPED_TRACE(count);
    const test::Mp3Stream mono = test::parseMp3(encodeMono(tone(count, 440), 96));
    ASSERT_EQ(mono.error, "");
    EXPECT_EQ(mono.playedSamples(), count);
    const test::Mp3Stream stereo =
        test::parseMp3(encodeStereo({tone(count, 440), tone(count, 660)}, 128));
    ASSERT_EQ(stereo.error, "");
    EXPECT_EQ(stereo.playedSamples(), count);
    EXPECT_FALSE(stereo.frames.back().mono);
  }
}

TEST(Mp3Encoder, RejectsStereoChannelsOfDifferentLengths) {
  EXPECT_THROW(encodeStereo({tone(10, 440), tone(11, 440)}, 128), std::runtime_error);
}

}  // namespace
}  // namespace soundgen
