#pragma once
// The pieces of the layout reader, shared by layout_doc.cpp, layout_nodes.cpp
// and layout_timeline.cpp.
#include "engine/formats/json_object_reader.h"
#include "engine/formats/layout_doc.h"

namespace eng {

// A picture: "name" (a sprite frame) or {"frame": name} or {"file": path}.
bool readPictureValue(const JsonValue& value, std::string_view key, PictureRef& out, JsonReadContext& context);
bool readPicture(JsonObjectReader& reader, std::string_view key, PictureRef& out, JsonReadContext& context);

bool readNodeTree(const JsonValue& value, NodeDesc& root, JsonReadContext& context);
bool readTimeline(const JsonValue& value, const NodeDesc& root, TimelineDesc& timeline, JsonReadContext& context);

}  // namespace eng
