#pragma once
// What a frame hides. An opaque quad (every corner's alpha one, a blend that
// then gives the source alone, texels all opaque) replaces every pixel whose
// centre it surely covers, so what was drawn there before it no longer
// counts: a quad whose pixels all lie under later opaque quads is not drawn,
// and frames are compared without it (its changes cannot show). Only
// axis-aligned quads are taken as covers, and only their inner pixels: those
// whose centres lie inside past the rasteriser's rounding, and whose texture
// samples lie half a texel inside the texture's rectangle, so that bilinear
// filtering reads none of the texels around it.
#include <vector>

#include "engine/render/frame_damage.h"
#include "engine/render/types.h"

namespace eng::render {

// Whether a quad of these corners and this blend hides what is below where
// its texels are opaque.
bool mayHide(const Quad& quad, BlendFunc blend);

// The texture rectangle of a quad's corners.
RectF uvBounds(const Quad& quad);

// The part of an axis-aligned quad that shows this rectangle of its texture
// (as its texture coordinates run: along its edges, or turned): its edges
// moved in to where the rectangle's begin. Any other quad as it is.
Quad partShowing(const Quad& quad, const RectF& uv);

// The pixels an axis-aligned quad surely rasterises (empty for any other),
// given where design point (0, 0) lands and the pixels per point. With a
// texture's size, only those whose bilinear samples stay within the texels
// of the quad's texture rectangle.
PixelBox innerPixels(const Quad& quad, float originX, float originY, float scaleX, float scaleY,
                     int textureWidth = 0, int textureHeight = 0);

// The pieces of the box that no cover holds; the whole box when the covers
// would leave it in too many pieces.
std::vector<PixelBox> uncovered(const PixelBox& box, const std::vector<PixelBox>& covers);
// Whether the covers, together, hold every pixel of the box.
bool coveredBy(const PixelBox& box, const std::vector<PixelBox>& covers);

// Of the quads of a surface, in draw order, those whose pixels within the
// region all lie under the covers of later ones: drawing them there changes
// nothing. Never a quad drawn into a clip's mask, which marks the stencil.
std::vector<bool> hiddenIn(const std::vector<DrawnQuad>& quads, const PixelBox& region);

}  // namespace eng::render
