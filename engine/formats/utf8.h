#pragma once
// Small UTF-8 helpers shared by the text formats.
#include <string>
#include <string_view>

namespace eng {

// Appends code point cp (must be a valid scalar value) as UTF-8.
void appendUtf8(std::string& out, char32_t cp);

bool isUnicodeScalar(char32_t cp);

// True when text is well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view text);

}  // namespace eng
