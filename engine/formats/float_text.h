#pragma once
// Floating-point numbers to text and back, as std::to_chars and
// std::from_chars do it, on every standard library we build with: some
// (the web build's) have those for integers only.
#include <charconv>
#include <string>

namespace eng {

// The shortest text that reads back as the same value, in fixed or
// scientific notation, whichever is shorter (fixed on a tie): "0.1",
// "1e+20", "-0", "inf", "nan"; what std::to_chars(first, last, value) writes.
std::string floatToText(double value);
std::string floatToText(float value);

// std::from_chars(first, last, value) in the general format: an optional "-",
// digits with an optional fraction and exponent, or "inf", "infinity",
// "nan"; no leading space, "+" or hexadecimal. A value out of range is left
// as it was, with result_out_of_range.
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);

}  // namespace eng
