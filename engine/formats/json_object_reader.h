#pragma once
// Typed, strict reading of one JSON object: each getter takes a key, checks
// the kind and range of its value and reports the place; finish() refuses
// keys nobody asked for, so typos in hand-written files do not pass silently.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formats/format_types.h"
#include "engine/formats/json.h"

namespace eng {

// The first error of a whole read, shared by the readers of one file.
struct JsonReadContext {
  std::string_view source;
  std::string error;

  bool fail(const JsonValue& at, std::string_view what) { return failAt(at.position, what); }
  bool failAt(TextPosition at, std::string_view what);
};

class JsonObjectReader {
 public:
  // `what` names the object in messages ("a sprite", "the timeline").
  JsonObjectReader(const JsonValue& object, std::string what, JsonReadContext& context);

  bool isObject() const;  // false (and the error set) when the value is not an object

  // Absent keys leave `out` as it is and succeed, unless `required`.
  const JsonValue* take(std::string_view key);
  bool requireKey(std::string_view key);
  bool number(std::string_view key, float& out, float low, float high);
  bool integer(std::string_view key, int& out, std::int64_t low, std::int64_t high);
  bool boolean(std::string_view key, bool& out);
  bool string(std::string_view key, std::string& out);
  bool pair(std::string_view key, Point2F& out, float low, float high);          // [x, y]
  bool numberOrPair(std::string_view key, Point2F& out, float low, float high);  // n or [x, y]
  bool color(std::string_view key, Rgba8& out, bool allowAlpha);                 // "#rrggbb"["aa"]

  bool finish();

  const JsonValue& object() const { return object_; }
  const std::string& what() const { return what_; }

 private:
  const JsonValue& object_;
  std::string what_;
  JsonReadContext& context_;
  std::vector<bool> used_;
};

// Value-level readers, shared by nodes and keyframes.
bool readNumberValue(const JsonValue& value, std::string_view key, float low, float high, float& out,
                     JsonReadContext& context);
bool readPairValue(const JsonValue& value, std::string_view key, float low, float high, Point2F& out,
                   JsonReadContext& context);
bool readColorValue(const JsonValue& value, std::string_view key, bool allowAlpha, Rgba8& out,
                    JsonReadContext& context);

}  // namespace eng
