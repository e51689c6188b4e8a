/*
 * Renders a subtree into a texture and puts it back on screen as movable tiles. startGrid()
 * prepares the tiles and the target, callers shift tiles through the offsets from getGrid(), and
 * visit() reads them on each draw. The offsets must keep one entry for each tile, because visit()
 * indexes them by tile number.
 */
#include "engine/graphics/node_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/core/render.h"
#include "engine/graphics/quad_util.h"

namespace eng {

// With 4 columns and 2 rows over 800 × 400, tile 5 is column 1, row 1, at (200, 200).
Rect TileGrid::homeRect(int index) const {
  const float w = area.size.width / columns, h = area.size.height / rows;
  return Rect(area.origin.x + w * float(index % columns), area.origin.y + h * float(index / columns), w, h);
}

bool TileGrid::allHome() const {
  return std::all_of(offsets.begin(), offsets.end(), [](const Vec2& o) { return o == Vec2::ZERO; });
}

NodeGrid* NodeGrid::create() { return createWithInit<NodeGrid>(); }

// Starting again puts every tile back home but reuses the target if its pixel size still fits. The
// size is rounded up so that a fraction of a pixel is still covered.
void NodeGrid::startGrid(int columns, int rows) {
  Director* director = Director::getInstance();
  const Size design = director->getWinSize();
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  grid_ = TileGrid{columns, rows, Rect(Vec2::ZERO, design), std::vector<Vec2>(std::size_t(columns) * rows)};
  const int width = int(std::ceil(design.width * director->getScaleX()));
  const int height = int(std::ceil(design.height * director->getScaleY()));
  if (!target_ || target_->getPixelsWide() != width || target_->getPixelsHigh() != height)
    target_ = Texture2D::createRenderTarget(width, height);
}

// Pointers from getGrid() are invalid after this; the target is kept for the next start.
void NodeGrid::stopGrid() { grid_.reset(); }

void NodeGrid::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!grid_ || !visible_) {
    Node::visit(renderer, parentToWorld);
    return;
  }
  const Rect& area = grid_->area;
  renderer.beginTarget(target_.get(), area);
  Node::visit(renderer, parentToWorld);
  renderer.endTarget();

  QuadCommand quad;
  quad.texture = target_.get();
  setQuadColor(quad, Color4B(255, 255, 255, 255));
  for (int i = 0, n = grid_->tileCount(); i < n; ++i) {
    // The home rectangle picks the piece of the picture, and the offset changes only where it
    // lands. Corners are already in world coordinates, hence the identity transform. With two
    // rows, the bottom one starts at v = 1 - 0.5 = 0.5.
    const Rect home = grid_->homeRect(i);
    const Vec2 at = home.origin + grid_->offsets[i];
    setQuadCorners(quad, AffineTransform::IDENTITY, Rect(at, home.size));
    // Target rows run from the top of the area, as in pictures.
    setQuadUv(quad, Rect((home.origin.x - area.origin.x) / area.size.width,
                         1 - (home.getMaxY() - area.origin.y) / area.size.height, home.size.width / area.size.width,
                         home.size.height / area.size.height));
    renderer.submit(quad);
  }
}

}  // namespace eng
