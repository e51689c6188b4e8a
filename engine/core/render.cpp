/*
 * Defines the blend presets, source factor first: ADDITIVE scales the source by its alpha and
 * keeps the destination whole.
 */
#include "engine/core/render.h"

namespace eng {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};

}  // namespace eng
