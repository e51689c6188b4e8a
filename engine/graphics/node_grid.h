#pragma once
// A node whose subtree can be cut into tiles and the tiles moved about, for
// grid effects such as ShuffleTiles. While a grid is on, visit() draws the
// subtree into an offscreen target covering the whole design area, then
// draws the target back as columns × rows tiles, each at its home place plus
// its offset:
//
//   beginTarget(target, area); the subtree's quads; endTarget();
//   one quad per tile, texture = the target, in world coordinates.
//
// With the grid off it is a plain node.
#include <optional>
#include <vector>

#include "engine/core/node.h"
#include "engine/graphics/texture2d.h"

namespace eng {

struct TileGrid {
  int columns = 0;
  int rows = 0;
  Rect area;                 // in world coordinates
  std::vector<Vec2> offsets;  // per tile, index row × columns + column, row 0 at the bottom

  int tileCount() const { return columns * rows; }
  // Where tile i sits when it is at home.
  Rect homeRect(int index) const;
  Vec2 offset(int column, int row) const { return offsets[std::size_t(row) * columns + column]; }
  bool allHome() const;
};

class NodeGrid : public Node {
 public:
  static NodeGrid* create();

  // Turns a grid on over the design area, every tile at home.
  void startGrid(int columns, int rows);
  void stopGrid();
  bool isGridActive() const { return grid_.has_value(); }
  // Null while the grid is off.
  TileGrid* getGrid() { return grid_ ? &*grid_ : nullptr; }
  const TileGrid* getGrid() const { return grid_ ? &*grid_ : nullptr; }
  Texture2D* getTarget() const { return target_.get(); }

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 private:
  std::optional<TileGrid> grid_;
  RefPtr<Texture2D> target_;
};

}  // namespace eng
