/*
 * Encodes code points as UTF-8 and validates UTF-8 text by decoding it, with isUnicodeScalar() as
 * the range rule for the validator.
 */
#include "engine/formats/utf8.h"

namespace eng {

bool isUnicodeScalar(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives C3 A9: the top bits 3 join 0xC0 and the low six bits 0x29 join 0x80.
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = text[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // The remaining size includes the lead byte, so it must exceed extra or the sequence is cut
    // short.
    if (extra < 0 || text.size() - i <= std::size_t(extra)) return false;
    // Masks with 0x1F, 0x0F or 0x07 for one, two or three following bytes.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = text[i + k];
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused as overlong.
    if (cp < kMin[extra] || !isUnicodeScalar(cp)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace eng
