/*
 * Converts whole number texts strictly: an optional plus is dropped, the from_chars family does
 * the parsing, and anything left unread makes the result empty. The float version goes through the
 * double one and adds a range check.
 */
#include "engine/formats/number_text.h"

#include <charconv>
#include <cfloat>
#include <cmath>

#include "engine/formats/float_text.h"

namespace eng {
namespace {

// from_chars accepts "-" but not "+"; we take both.
std::string_view withoutPlus(std::string_view text) {
  // "+-5" keeps its plus and so fails later; stripping it would let it read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

// Keeps out "inf" and "nan" by their letters, and empty text for want of a digit. Order is not
// checked: "1-2" passes here and fails on the unread "-2".
bool looksDecimal(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '-' && c != '.' && c != 'e' && c != 'E' && c != '+') return false;
  }
  return digit;
}

}  // namespace

std::optional<std::int64_t> integerFromText(std::string_view text) {
  text = withoutPlus(text);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> realFromText(std::string_view text) {
  text = withoutPlus(text);
  if (!looksDecimal(text)) return std::nullopt;
  double value = 0;
  auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

bool fitsFloat(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

std::optional<float> floatFromText(std::string_view text) {
  auto value = realFromText(text);
  // "1e39" is a valid double but above FLT_MAX, so it is refused here.
  if (!value || !fitsFloat(*value)) return std::nullopt;
  return float(*value);
}

}  // namespace eng
