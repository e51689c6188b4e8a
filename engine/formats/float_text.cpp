#include "engine/formats/float_text.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace eng {
namespace {

// digits[0].digits[1...] × 10^exponent; digits never starts with a zero.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// v > 0 with n significant digits, correctly rounded by the C library.
Decimal rounded(double v, int n) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", n - 1, v);
  Decimal d;
  const char* at = text;
  for (; *at != 'e'; ++at)
    if (*at != '.') d.digits += *at;
  d.exponent = std::atoi(at + 1);
  return d;
}

// The neighbour with as many digits, one unit of the last digit up or down.
// Below a power of ten the digits' grid is ten times finer: 1000 steps
// down to 9999 of the next exponent.
Decimal step(Decimal d, bool up) {
  std::string& s = d.digits;
  size_t i = s.size();
  if (up) {
    while (i > 0 && s[i - 1] == '9') s[--i] = '0';
    if (i == 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.exponent;
    } else {
      ++s[i - 1];
    }
  } else {
    while (i > 0 && s[i - 1] == '0') s[--i] = '9';
    --s[i - 1];
    if (s[0] == '0') {
      s.erase(s.begin());
      s.push_back('9');
      --d.exponent;
    }
  }
  return d;
}

std::string scientific(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exponent;
}

// A whole number is written with its exact digits, as printf's "%.0f"
// does, not the shortest digits padded with zeros: as long, and exact.
std::string fixed(const Decimal& d, double v) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
  if (d.exponent < n - 1) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
  char whole[320];
  std::snprintf(whole, sizeof whole, "%.0f", v);
  return whole;
}

float parse(const char* text, float) { return std::strtof(text, nullptr); }
double parse(const char* text, double) { return std::strtod(text, nullptr); }

template <typename F>
bool readsBack(const Decimal& d, F v) {
  return parse(scientific(d).c_str(), v) == v;
}

// The fewest digits that read back as v, and of those the nearest to it.
// The correctly rounded n digits are the nearest; when they miss, the
// neighbour on v's other side may still be within v's rounding interval
// (the interval is lopsided at a power of two).
template <typename F>
Decimal shortest(F v) {
  constexpr int kMaxDigits = std::numeric_limits<F>::max_digits10;
  for (int n = 1;; ++n) {
    Decimal d = rounded(v, n);
    if (n == kMaxDigits || readsBack(d, v)) return d;
    for (bool up : {true, false}) {
      Decimal other = step(d, up);
      if (readsBack(other, v)) return other;
    }
  }
}

template <typename F>
std::string toText(F v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isinf(v)) return sign + "inf";
  if (v == 0) return sign + "0";
  Decimal d = shortest(std::fabs(v));
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  std::string f = fixed(d, std::fabs(v)), s = scientific(d);
  return sign + (f.size() <= s.size() ? f : s);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [at, last) starts with word, in any case.
bool startsWith(const char* at, const char* last, std::string_view word) {
  if (last - at < static_cast<std::ptrdiff_t>(word.size())) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (lower(at[i]) != word[i]) return false;
  return true;
}

}  // namespace

std::string floatToText(double value) { return toText(value); }
std::string floatToText(float value) { return toText(value); }

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  const char* at = first;
  const bool negative = at != last && *at == '-';
  if (negative) ++at;
  const double sign = negative ? -1.0 : 1.0;
  if (startsWith(at, last, "inf")) {
    at += startsWith(at, last, "infinity") ? 8 : 3;
    value = sign * std::numeric_limits<double>::infinity();
    return {at, std::errc()};
  }
  if (startsWith(at, last, "nan")) {
    at += 3;
    // "nan(chars)": letters, digits and "_" inside the brackets.
    if (at != last && *at == '(') {
      const char* close = at + 1;
      while (close != last && (isDigit(*close) || (lower(*close) >= 'a' && lower(*close) <= 'z') || *close == '_'))
        ++close;
      if (close != last && *close == ')') at = close + 1;
    }
    value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    return {at, std::errc()};
  }
  const char* start = at;
  bool nonZero = false;
  int digits = 0;
  for (; at != last && isDigit(*at); ++at, ++digits) nonZero |= *at != '0';
  if (at != last && *at == '.')
    for (++at; at != last && isDigit(*at); ++at, ++digits) nonZero |= *at != '0';
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (at != last && (*at == 'e' || *at == 'E')) {
    const char* exponent = at + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
    if (exponent != last && isDigit(*exponent)) {
      while (exponent != last && isDigit(*exponent)) ++exponent;
      at = exponent;
    }
  }
  // The C library reads the text checked above; in the C locale its
  // rounding is exact.
  const std::string text(start, at);
  const double magnitude = std::strtod(text.c_str(), nullptr);
  if (std::isinf(magnitude) || (magnitude == 0 && nonZero)) return {at, std::errc::result_out_of_range};
  value = sign * magnitude;
  return {at, std::errc()};
}

}  // namespace eng
