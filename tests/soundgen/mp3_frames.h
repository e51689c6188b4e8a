#pragma once
// Just enough of MPEG-1 Layer III to check our own files: frame headers and the gapless tag.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen::test {

struct Mp3Frame {
  int kbps = 0;
  int sampleRate = 0;
  bool mono = false;
  size_t offset = 0;
  size_t size = 0;
};

struct Mp3Stream {
  std::vector<Mp3Frame> frames;  // the tag frame first, then the audio frames
  bool hasTag = false;
  int delay = 0;      // encoder delay in samples, from the tag
  int padding = 0;    // samples added at the end, from the tag
  std::string error;  // empty when the whole buffer is well-formed frames

  // Samples a gapless player plays: the audio frames less the delay and padding.
  long playedSamples() const;
};

Mp3Stream parseMp3(const std::vector<uint8_t>& bytes);

}  // namespace soundgen::test
