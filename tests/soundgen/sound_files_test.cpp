// The files the build wrote: well-formed MP3 at the agreed formats, reproducible from the code.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/soundgen/mp3_frames.h"
#include "tools/soundgen/generate.h"
#include "tools/soundgen/synth.h"

namespace soundgen {
namespace {

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string builtPath(const SoundEntry& entry) {
  return std::string(GB_SOUND_DIR) + "/" + entry.name;
}

TEST(SoundFiles, EveryTableEntryIsWellFormedMp3OfItsKind) {
  const std::vector<SoundEntry> entries = readSoundTable(GB_SOUND_TABLE);
  ASSERT_FALSE(entries.empty());
  for (const SoundEntry& entry : entries) {
    SCOPED_TRACE(entry.name);
    const std::vector<uint8_t> bytes = readFile(builtPath(entry));
    ASSERT_FALSE(bytes.empty()) << "missing " << builtPath(entry);
    // Frames from the first byte to the last: no ID3 tag at either end.
    const test::Mp3Stream stream = test::parseMp3(bytes);
    ASSERT_EQ(stream.error, "");
    ASSERT_TRUE(stream.hasTag) << "no gapless tag";
    const bool music = entry.kind == SoundKind::Music;
    for (const test::Mp3Frame& frame : stream.frames) {
      EXPECT_EQ(frame.sampleRate, kSampleRate);
      EXPECT_EQ(frame.kbps, music ? kMusicKbps : kEffectKbps);
      EXPECT_EQ(frame.mono, !music);
    }
    const double seconds = double(stream.playedSamples()) / kSampleRate;
    if (music) {
      EXPECT_GE(seconds, 20.0);
      EXPECT_LE(seconds, 30.0);
    } else {
      EXPECT_GE(seconds, 0.1);
      EXPECT_LE(seconds, 1.0);
    }
  }
}

// A second run in this process must give the bytes the build's own run wrote.
TEST(SoundFiles, GenerationIsReproducible) {
  for (const SoundEntry& entry : readSoundTable(GB_SOUND_TABLE)) {
    if (entry.kind == SoundKind::Music && entry.name != "gamemusic.mp3") continue;  // one is enough
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(makeSound(entry, GB_SOUND_TABLE) == readFile(builtPath(entry)));
  }
}

}  // namespace
}  // namespace soundgen
