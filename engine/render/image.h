#pragma once
// The GPU side keeps pictures, and frames read back, in the engine's own form.
#include "engine/graphics/image.h"

namespace eng::render {

using eng::Image;

}  // namespace eng::render
