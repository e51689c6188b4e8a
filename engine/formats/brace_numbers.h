#pragma once
// The geometry strings of property-list atlases: "{x,y}" and "{{x,y},{w,h}}",
// spaces allowed around the parts.
#include <optional>
#include <string_view>

#include "engine/formats/format_types.h"

namespace eng {

std::optional<Point2F> pointFromBraces(std::string_view text);
std::optional<Rect2F> rectFromBraces(std::string_view text);

}  // namespace eng
