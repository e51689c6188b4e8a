#pragma once
// XML property lists: the subset our atlases and particle files use.
//
// Elements: plist, dict, key, array, string, integer, real, true, false.
// Text may use the entities &amp; &lt; &gt; &quot; &apos; and &#N; / &#xH;.
// The XML declaration, a DOCTYPE and comments are skipped. date and data are
// refused, as are nesting deeper than kMaxPlistDepth and more than
// kMaxPlistValues values.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formats/parse_result.h"
#include "engine/formats/text_position.h"

namespace eng {

inline constexpr int kMaxPlistDepth = 64;
inline constexpr int kMaxPlistValues = 1000000;  // bounds memory whatever the file

struct PlistEntry;

struct PlistValue {
  enum class Type { Dict, Array, String, Integer, Real, Bool };

  Type type = Type::String;
  std::string text;             // String
  std::int64_t integer = 0;     // Integer
  double real = 0;              // Real
  bool boolean = false;         // Bool
  std::vector<PlistValue> items;     // Array
  std::vector<PlistEntry> entries;   // Dict, in file order, keys unique
  TextPosition position;        // where the element starts

  // Dict lookup; null when absent or when this is not a dict.
  const PlistValue* find(std::string_view key) const;
  bool isNumber() const { return type == Type::Integer || type == Type::Real; }
  double number() const { return type == Type::Integer ? double(integer) : real; }
};

struct PlistEntry {
  std::string key;
  PlistValue value;
};

const char* plistTypeName(PlistValue::Type type);

// The value inside <plist>.
Parsed<PlistValue> parsePlist(std::string_view bytes, std::string_view sourceName);

}  // namespace eng

namespace eng {

// "source:line:col: keyPath: what", the place being the element of `at`.
std::string plistError(std::string_view source, const PlistValue& at, std::string_view keyPath,
                       std::string_view what);

}  // namespace eng
