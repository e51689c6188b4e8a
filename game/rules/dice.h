#pragma once
// The randomness a board is given: the game passes its one random source, a player its own
// dice, so the rules never reach for a generator themselves.

namespace klrules {

class Dice {
 public:
  virtual ~Dice() = default;
  // Uniform in low .. high inclusive.
  virtual int rand(int low, int high) = 0;
};

}  // namespace klrules
