#pragma once
// The tile-shuffle grid effect, run on a NodeGrid: the target's grid is
// turned on, every tile travels to the home place of another tile (a
// shuffle drawn from the seed with its own generator) and back, reaching its
// own place again at the end, when the grid is turned off. On a node that is
// not a NodeGrid it only waits its duration.
#include <vector>

#include "engine/core/action.h"
#include "engine/core/math.h"

namespace eng {

class ShuffleTiles : public ActionInterval {
 public:
  static ShuffleTiles* create(float duration, const Size& gridSize, unsigned int seed);
  ShuffleTiles* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

  // Tile i visits the home place of tile getShuffledOrder()[i]: a permutation
  // that depends only on the grid size and the seed.
  const std::vector<int>& getShuffledOrder() const { return order_; }

 private:
  int columns_ = 1;
  int rows_ = 1;
  unsigned int seed_ = 0;
  std::vector<int> order_;
};

}  // namespace eng
