#pragma once
// Strict JSON (RFC 8259) for our layout files, with the line and column of
// every value so that later checks can name the place.
//
// Refused: comments, trailing commas, duplicate keys, invalid UTF-8, lone
// surrogates, numbers out of double range, nesting deeper than kMaxJsonDepth,
// more than kMaxJsonValues values.
// A leading UTF-8 byte-order mark is skipped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/formats/parse_result.h"
#include "engine/formats/text_position.h"

namespace eng {

inline constexpr int kMaxJsonDepth = 64;
inline constexpr int kMaxJsonValues = 1000000;  // bounds memory whatever the file

struct JsonMember;

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };

  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string text;                  // String
  std::vector<JsonValue> items;      // Array
  std::vector<JsonMember> members;   // Object, in file order, keys unique
  TextPosition position;             // first character of the value

  // Object lookup; null when absent or when this is not an object.
  const JsonValue* find(std::string_view key) const;
};

struct JsonMember {
  std::string key;
  TextPosition keyPosition;
  JsonValue value;
};

const char* jsonTypeName(JsonValue::Type type);

Parsed<JsonValue> parseJson(std::string_view bytes, std::string_view sourceName);

// Compact JSON text that parseJson reads back to an equal value.
std::string writeJson(const JsonValue& value);

}  // namespace eng
