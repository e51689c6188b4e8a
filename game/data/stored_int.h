#pragma once
// Integers as the store keeps them: decimal text, read leniently, never
// allowed to overflow whatever a damaged save holds.
#include <string>
#include <string_view>

namespace kldata {

// An optional leading sign and the digits after it; 0 when there are none.
// Numbers beyond the int range read as the nearest int.
int leadingInt(std::string_view text);

// a + b held to the int range.
int addClamped(int a, long long b);

// "%d" of the value.
std::string decimal(int value);

}  // namespace kldata
