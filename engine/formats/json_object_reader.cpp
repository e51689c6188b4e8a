/*
 * Checks parsed JSON values against the kind and range a caller expects and copies them into plain
 * fields. The getters of JsonObjectReader fetch their member through take(), which marks it in
 * used_, and finish() refuses members left unmarked. Failures go to the JsonReadContext that the
 * readers share. Call isObject() first, because a value of another type has no members and
 * optional getters would succeed on it without reading anything; call finish() last.
 */
#include "engine/formats/json_object_reader.h"

#include <cmath>

namespace eng {

using Type = JsonValue::Type;

bool JsonReadContext::failAt(TextPosition at, std::string_view what) {
  // Keeps the first error, so callers up the chain may fail again without hiding the cause. The
  // constant false lets them write "return context.fail(...)".
  if (error.empty()) error = errorAt(source, at, what);
  return false;
}

namespace {

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::string typeMismatch(std::string_view key, std::string_view expected, const JsonValue& found) {
  return quoted(key) + " must be " + std::string(expected) + ", found " + jsonTypeName(found.type);
}

// to_string gives six decimals, which are trimmed: 0.5 goes from "0.500000" to "0.5", and 100 from
// "100.000000" through "100." to "100". The decimal point keeps the trim away from the zeros of
// the whole part.
std::string rangeText(double low, double high) {
  auto text = [](double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return text(low) + " … " + text(high);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool readNumberValue(const JsonValue& value, std::string_view key, float low, float high, float& out,
                     JsonReadContext& context) {
  if (value.type != Type::Number) return context.fail(value, typeMismatch(key, "a number", value));
  // Both limits are allowed values. The test is made on the double, before it is narrowed to
  // float.
  if (value.number < low || value.number > high)
    return context.fail(value, quoted(key) + " must be " + rangeText(low, high));
  out = float(value.number);
  return true;
}

bool readPairValue(const JsonValue& value, std::string_view key, float low, float high, Point2F& out,
                   JsonReadContext& context) {
  if (value.type != Type::Array || value.items.size() != 2)
    return context.fail(value, quoted(key) + " must be an array of 2 numbers");
  // Both items share one range. If the second fails, out.x has already been changed.
  return readNumberValue(value.items[0], key, low, high, out.x, context) &&
         readNumberValue(value.items[1], key, low, high, out.y, context);
}

bool readColorValue(const JsonValue& value, std::string_view key, bool allowAlpha, Rgba8& out,
                    JsonReadContext& context) {
  const std::string form = allowAlpha ? "\"#rrggbb\" or \"#rrggbbaa\"" : "\"#rrggbb\"";
  if (value.type != Type::String) return context.fail(value, typeMismatch(key, form, value));
  const std::string& t = value.text;
  // Lengths 7 and 9 leave an even number of digits after the '#', so t[i + 1] below stays inside
  // the text.
  bool good = (t.size() == 7 || (allowAlpha && t.size() == 9)) && t[0] == '#';
  // The last entry stays 255 when no alpha digits are given, making the colour opaque.
  std::uint8_t channels[4] = {255, 255, 255, 255};
  for (std::size_t i = 1; good && i < t.size(); i += 2) {
    int high = hexValue(t[i]), low = hexValue(t[i + 1]);
    good = high >= 0 && low >= 0;
    // i runs 1, 3, 5, 7 and i / 2 gives channels 0 to 3. In "#ff8000", i = 3 reads "80", and 8 *
    // 16 + 0 = 128 goes to green.
    if (good) channels[i / 2] = std::uint8_t(high * 16 + low);
  }
  if (!good) return context.fail(value, quoted(key) + " must be " + form + ", found " + quoteText(t));
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// The reader keeps references to the object and the context, so both must outlive it. used_ has
// one flag per member, at the same index.
JsonObjectReader::JsonObjectReader(const JsonValue& object, std::string what, JsonReadContext& context)
    : object_(object), what_(std::move(what)), context_(context), used_(object.members.size(), false) {}

bool JsonObjectReader::isObject() const {
  if (object_.type == Type::Object) return true;
  return context_.fail(object_, what_ + " must be an object, found " + jsonTypeName(object_.type));
}

const JsonValue* JsonObjectReader::take(std::string_view key) {
  for (std::size_t i = 0; i < object_.members.size(); ++i) {
    if (object_.members[i].key == key) {
      used_[i] = true;
      return &object_.members[i].value;
    }
  }
  return nullptr;
}

// Does not mark the key as used: it must still be read through take() or a getter, or finish()
// calls it unknown.
bool JsonObjectReader::requireKey(std::string_view key) {
  for (const JsonMember& member : object_.members)
    if (member.key == key) return true;
  return context_.fail(object_, what_ + " lacks " + quoted(key));
}

bool JsonObjectReader::number(std::string_view key, float& out, float low, float high) {
  const JsonValue* value = take(key);
  return !value || readNumberValue(*value, key, low, high, out, context_);
}

bool JsonObjectReader::integer(std::string_view key, int& out, std::int64_t low, std::int64_t high) {
  const JsonValue* value = take(key);
  if (!value) return true;
  // The value counts, not the spelling: 3.0 and 3e0 pass, 3.5 does not.
  if (value->type != Type::Number || value->number != std::floor(value->number))
    return context_.fail(*value, quoted(key) + " must be a whole number");
  if (value->number < double(low) || value->number > double(high))
    return context_.fail(*value, quoted(key) + " must be " + std::to_string(low) + " … " + std::to_string(high));
  // Callers must choose low and high within the range of int for this cast to keep the value.
  out = int(value->number);
  return true;
}

bool JsonObjectReader::boolean(std::string_view key, bool& out) {
  const JsonValue* value = take(key);
  if (!value) return true;
  if (value->type != Type::Bool) return context_.fail(*value, typeMismatch(key, "true or false", *value));
  out = value->boolean;
  return true;
}

bool JsonObjectReader::string(std::string_view key, std::string& out) {
  const JsonValue* value = take(key);
  if (!value) return true;
  if (value->type != Type::String) return context_.fail(*value, typeMismatch(key, "a string", *value));
  out = value->text;
  return true;
}

bool JsonObjectReader::pair(std::string_view key, Point2F& out, float low, float high) {
  const JsonValue* value = take(key);
  return !value || readPairValue(*value, key, low, high, out, context_);
}

bool JsonObjectReader::numberOrPair(std::string_view key, Point2F& out, float low, float high) {
  const JsonValue* value = take(key);
  if (!value) return true;
  if (value->type == Type::Number) {
    float both = 0;
    if (!readNumberValue(*value, key, low, high, both, context_)) return false;
    // One number fills both parts: 2 gives {2, 2}.
    out = {both, both};
    return true;
  }
  return readPairValue(*value, key, low, high, out, context_);
}

bool JsonObjectReader::color(std::string_view key, Rgba8& out, bool allowAlpha) {
  const JsonValue* value = take(key);
  return !value || readColorValue(*value, key, allowAlpha, out, context_);
}

bool JsonObjectReader::finish() {
  // An error set earlier, even by another reader on the same context, makes this fail too, so a
  // getter's ignored result is still caught here.
  if (!context_.error.empty()) return false;
  for (std::size_t i = 0; i < used_.size(); ++i) {
    if (!used_[i]) {
      const JsonMember& member = object_.members[i];
      return context_.failAt(member.keyPosition, "unknown key " + quoteText(member.key) + " in " + what_);
    }
  }
  return true;
}

}  // namespace eng
