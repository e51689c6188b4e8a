/*
 * Builds a quad's corners, bottom pair first; v runs against y because texture rows are stored
 * from the top.
 */
#include "engine/render/types.h"

namespace eng::render {

Quad makeQuad(const RectF& d, const RectF& uv, Color4B color) {
  const float x1 = d.x + d.width, y1 = d.y + d.height;
  const float u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  return {{
      {{d.x, d.y}, {uv.x, v1}, color},
      {{x1, d.y}, {u1, v1}, color},
      {{d.x, y1}, {uv.x, uv.y}, color},
      {{x1, y1}, {u1, uv.y}, color},
  }};
}

}  // namespace eng::render
