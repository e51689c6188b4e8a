#pragma once
// Dice of the playtest's own (splitmix64): the simulated player's, and the board's of a play
// made without the game, each seeded from the play. The same sequence on every platform and
// library, and nothing shared between plays, so plays may run side by side.
#include <cstdint>

#include "game/rules/dice.h"

namespace playtest {

class PlayerRandom final : public klrules::Dice {
 public:
  explicit PlayerRandom(uint64_t seed = 1) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in 0 .. n - 1, for n >= 1.
  int below(int n) { return static_cast<int>((next() >> 33) % static_cast<uint64_t>(n)); }
  int rand(int low, int high) override { return high < low ? low : low + below(high - low + 1); }

 private:
  uint64_t state_;
};

}  // namespace playtest
