/*
 * Moves tiles to shuffled places and back. create() draws the permutation once, startWithTarget()
 * turns on a grid of the same columns and rows, update() sets an offset for each tile from the
 * time alone, and stop() turns the grid off.
 */
#include "engine/graphics/shuffle_tiles.h"

#include <algorithm>
#include <numeric>

#include "engine/graphics/node_grid.h"
#include "engine/graphics/visual_random.h"

namespace eng {

ShuffleTiles* ShuffleTiles::create(float duration, const Size& gridSize, unsigned int seed) {
  auto* action = new ShuffleTiles();
  action->initWithDuration(duration);
  action->columns_ = std::max(1, int(gridSize.width));
  action->rows_ = std::max(1, int(gridSize.height));
  action->seed_ = seed;
  action->order_.resize(std::size_t(action->columns_) * action->rows_);
  std::iota(action->order_.begin(), action->order_.end(), 0);
  VisualRandom random(seed);
  // Fisher-Yates from the end: place i - 1 swaps with a drawn place, so order_ stays a
  // permutation.
  for (std::size_t i = action->order_.size(); i > 1; --i)
    std::swap(action->order_[i - 1], action->order_[random.below(uint32_t(i))]);
  action->autorelease();
  return action;
}

ShuffleTiles* ShuffleTiles::clone() const { return create(duration_, Size(float(columns_), float(rows_)), seed_); }

void ShuffleTiles::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (auto* grid = dynamic_cast<NodeGrid*>(target)) grid->startGrid(columns_, rows_);
}

void ShuffleTiles::update(float t) {
  auto* node = dynamic_cast<NodeGrid*>(target_);
  TileGrid* grid = node ? node->getGrid() : nullptr;
  // order_ is indexed by tile below, so a grid with another tile count is left alone.
  if (!grid || grid->tileCount() != int(order_.size())) return;
  // Out to the shuffled places over the first half, home over the second.
  const float away = t < 0.5f ? 2 * t : 2 * (1 - t);
  // With homes 100 apart, t = 0.25 gives an offset of 50, t = 0.5 the full 100 and t = 1 none.
  for (int i = 0, n = grid->tileCount(); i < n; ++i)
    grid->offsets[i] = (grid->homeRect(order_[i]).origin - grid->homeRect(i).origin) * away;
}

void ShuffleTiles::stop() {
  if (auto* grid = dynamic_cast<NodeGrid*>(target_)) grid->stopGrid();
  ActionInterval::stop();
}

}  // namespace eng
