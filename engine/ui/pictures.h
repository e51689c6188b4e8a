#pragma once
// The bridge from layout pictures to the graphics layer's nodes.
#include <string>

#include "engine/core/node.h"
#include "engine/formats/layout_doc.h"
#include "engine/ui/nine_slice_sprite.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// The picture a name of that kind stands for.
PictureRef pictureRef(const std::string& name, TextureResType type);

// A sprite showing the picture (a sprite frame of a loaded atlas, or a
// picture file); null for an empty picture. One that cannot be found is
// logged by the graphics layer and shows nothing (a frame) or magenta (a
// file), so the layout keeps its shape.
Node* createPictureSprite(const PictureRef& picture);
// The same as a sprite that can stretch by nine slices, for widgets.
NineSliceSprite* createWidgetPicture(const PictureRef& picture);
// Changes what a sprite or an image view shows (timeline frame tracks).
void showPicture(Node* node, const PictureRef& picture);
// A particle system from a particle file (inactive when the file is
// missing or malformed, which the graphics layer logs).
Node* createParticleNode(const std::string& file);

}  // namespace eng::ui
