/*
 * Reads stored decimal text into ints and adds to them, with range checks that make out-of-range
 * results stop at the int limits instead of wrapping.
 */
#include "game/data/stored_int.h"

#include <climits>

namespace kldata {

int leadingInt(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Digits past INT_MAX are skipped, so value stays below 22 billion and cannot overflow however
    // long the text is.
    if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int addClamped(int a, long long b) {
  // Compares b with the room left beside a, so a + b is computed only once it is known to fit.
  if (b > INT_MAX - static_cast<long long>(a)) return INT_MAX;
  if (b < INT_MIN - static_cast<long long>(a)) return INT_MIN;
  return static_cast<int>(a + b);
}

std::string decimal(int value) { return std::to_string(value); }

}  // namespace kldata
