#pragma once
// Strict conversion of number text: the whole text must be the number, and
// reals must be finite. No locale, no leading spaces, no trailing garbage.
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// Decimal integer with an optional sign ("+5", "-12", "7").
std::optional<std::int64_t> integerFromText(std::string_view text);

// Decimal real with an optional sign, fraction and exponent ("1", "-0.5",
// "2.5e3"); no "inf", "nan" or hexadecimal forms.
std::optional<double> realFromText(std::string_view text);

// A real that also fits a float (|value| <= FLT_MAX).
std::optional<float> floatFromText(std::string_view text);

// Whether a double converts to float without overflow.
bool fitsFloat(double value);

}  // namespace eng
