#pragma once
#include <cstdint>
#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

// Constant-bitrate MP3 at 44.1 kHz. The first frame carries the encoder's delay and padding so
// that players can trim them and loops stay gapless; nothing in the stream depends on the clock.
std::vector<uint8_t> encodeMono(const Samples& samples, int kbps);
std::vector<uint8_t> encodeStereo(const Stereo& stereo, int kbps);

}  // namespace soundgen
