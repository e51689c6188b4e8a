/*
 * Turns the bytes of a layout file into a LayoutDoc by parsing the JSON, checking the version,
 * then reading the node tree and the optional timeline, and returns the first error met.
 */
#include "engine/formats/layout_doc.h"

#include "engine/formats/json.h"
#include "engine/formats/layout_reading.h"

namespace eng {

Parsed<LayoutDoc> parseLayoutDoc(std::string_view bytes, std::string_view sourceName) {
  Parsed<JsonValue> json = parseJson(bytes, sourceName);
  if (!json) return ParseError{json.error()};
  JsonReadContext context{sourceName, {}};
  JsonObjectReader top(json.value(), "a layout file", context);
  LayoutDoc doc;
  int version = 0;
  if (!top.isObject() || !top.requireKey("layout") || !top.integer("layout", version, 0, INT32_MAX))
    return ParseError{context.error};
  // Tested before anything else is read, so a file of another version is reported as that.
  if (version != kLayoutVersion) {
    context.fail(*json->find("layout"), "layout version " + std::to_string(version) + " is not " +
                                            std::to_string(kLayoutVersion));
    return ParseError{context.error};
  }
  if (!top.requireKey("root") || !readNodeTree(*top.take("root"), doc.root, context)) return ParseError{context.error};
  if (const JsonValue* timeline = top.take("timeline")) {
    // Needs doc.root already filled. The emplace() makes the timeline present only when the key
    // is.
    if (!readTimeline(*timeline, doc.root, doc.timeline.emplace(), context)) return ParseError{context.error};
  }
  if (!top.finish()) return ParseError{context.error};
  return doc;
}

}  // namespace eng
