/*
 * Packs a store file into one line of text and back, and picks the newer of two such texts.
 * Encoding writes the magic, the sequence number and the checksum, then the file in Base64.
 * Decoding takes these apart in the same order and compares the checksum last, over the decoded
 * bytes. newerStoreCopy() decodes each text that is present and stops at the first damaged one.
 */
#include "engine/services/store_copy.h"

#include <array>
#include <cstdio>

namespace eng {
namespace {

constexpr std::string_view kMagic = "GLZB-COPY 1 ";
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Table-driven, one byte a step, using the reflected polynomial. The text "123456789" gives
// cbf43926.
std::uint32_t crc32(std::string_view bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string toBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    // The cast to unsigned char keeps bytes from 0x80 up from sign-extending over their
    // neighbours.
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
    // n bytes give n + 1 digits and the rest is padding. The single byte "M" (0x4D) makes v
    // 0x4D0000, whose first two digits are 19 and 16, so the result is "TQ==".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kBase64[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t v = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const bool last = i + 4 == text.size();
      // Padding counts only in the last group, as its fourth character or its third and fourth
      // together. "TQ==" gives one byte; "TQ=A" falls through to the alphabet lookup and is
      // refused.
      if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
        ++pad;
        v <<= 6;
        continue;
      }
      const size_t at = kBase64.find(c);
      if (at == std::string_view::npos || pad) return std::nullopt;
      v = v << 6 | static_cast<std::uint32_t>(at);
    }
    for (int k = 0; k < 3 - pad; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 0xFF);
  }
  return out;
}

}  // namespace

std::string encodeStoreCopy(const StoreCopy& copy) {
  // The longest head is 20 digits, a space, 8 hex digits and a space: 30 characters and the
  // terminator.
  char head[48];
  std::snprintf(head, sizeof head, "%llu %08x ", static_cast<unsigned long long>(copy.sequence), crc32(copy.file));
  return std::string(kMagic) + head + toBase64(copy.file);
}

Parsed<StoreCopy> decodeStoreCopy(std::string_view text) {
  if (!text.starts_with(kMagic)) return ParseError{"not a copy of a settings store"};
  text.remove_prefix(kMagic.size());
  StoreCopy copy;
  unsigned long long sequence = 0;
  unsigned crc = 0;
  int used = 0;
  // sscanf needs a terminated string, which a view does not promise. Forty characters cover the
  // longest head, and the Base64 is not copied.
  const std::string head(text.substr(0, 40));
  // %n is not counted in the result, so used stays 0 when the scan stops early. A space in the
  // format also matches nothing at all, hence the test for a real one before the Base64. The digit
  // test refuses the leading blanks and signs that %llu would accept.
  if (std::sscanf(head.c_str(), "%20llu %8x %n", &sequence, &crc, &used) != 2 || used == 0 ||
      head[used - 1] != ' ' || !(head[0] >= '0' && head[0] <= '9'))
    return ParseError{"damaged (no sequence number and checksum)"};
  auto file = fromBase64(text.substr(used));
  if (!file) return ParseError{"damaged (not Base64)"};
  if (crc32(*file) != crc) return ParseError{"damaged (the checksum does not match)"};
  copy.sequence = sequence;
  copy.file = std::move(*file);
  return copy;
}

Parsed<std::optional<StoreCopy>> newerStoreCopy(const std::optional<std::string>& local,
                                                const std::optional<std::string>& indexed) {
  std::optional<StoreCopy> newer;
  for (const auto& [text, where] : {std::pair{&local, "localStorage"}, std::pair{&indexed, "IndexedDB"}}) {
    if (!*text) continue;
    auto copy = decodeStoreCopy(**text);
    if (!copy) return ParseError{std::string("its ") + where + " copy is " + copy.error()};
    // The comparison is strict, so with equal sequence numbers the localStorage copy, which is
    // read first, is kept.
    if (!newer || copy->sequence > newer->sequence) newer = std::move(copy).value();
  }
  return newer;
}

}  // namespace eng
