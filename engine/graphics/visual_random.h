#pragma once
// Randomness for looks only (particles, tile shuffles): each user seeds its
// own small generator, so effects never draw from the game's random source
// and a seeded game replays the same whatever the screen shows.
#include <cstdint>

namespace eng {

class VisualRandom {
 public:
  explicit VisualRandom(uint32_t seed = 1) { setSeed(seed); }
  // Every seed, 0 included, gives a usable sequence.
  void setSeed(uint32_t seed) { state_ = seed * 2654435761u ^ 0x6d2b79f5u; if (!state_) state_ = 1; }

  uint32_t next() {  // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1].
  float minusOneToOne() { return float(next() >> 8) / float(1u << 23) - 1.0f; }
  // Uniform in 0 … n − 1, for n ≥ 1.
  uint32_t below(uint32_t n) { return uint32_t((uint64_t(next()) * n) >> 32); }

 private:
  uint32_t state_ = 1;
};

}  // namespace eng
