/*
 * Turns bytes into Base64 and back for the save, converts GB2312 text to UTF-8 through iconv, and
 * draws random integers. saveDataByKeyValue encodes with the first half of the codec and
 * loadStrDataByKey decodes with the second, so both must agree on one alphabet or existing saves
 * become unreadable. The class keeps no state of its own; the random generator and the texture key
 * live in the engine.
 */
#include "game/data/kl_base_tools.h"

#include <iconv.h>

#include <cmath>
#include <vector>

#include "engine/services/random.h"
#include "engine/services/texture_key.h"
#include "game/data/random_range.h"
#include "game/data/stored_int.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Expects a character that baseData has accepted: whatever matches no earlier test comes out as
// 63, the value of '/'.
int sextet(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  return c == '+' ? 62 : 63;
}

}  // namespace

std::string KLBaseTools::vodoSaveData(const char* bytes, size_t length) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((length + 2) / 3 * 4);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < length; i += 3) {
    size_t left = length - i;
    // Three bytes fill 24 bits from the top, and missing ones stay zero. The single byte 'A'
    // (0x41) makes 0x410000, whose sextets 16 and 16 give "QQ", then "==".
    unsigned group = in[i] << 16;
    if (left > 1) group |= in[i + 1] << 8;
    if (left > 2) group |= in[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    out += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::string KLBaseTools::vodoParseData(const std::string& text) {
  std::string out;
  unsigned group = 0;
  int have = 0;
  for (unsigned char c : text) {
    if (!baseData(c)) break;  // also stops at "="
    group = (group << 6) | sextet(c);
    if (++have == 4) {
      out += static_cast<char>((group >> 16) & 0xFF);
      out += static_cast<char>((group >> 8) & 0xFF);
      out += static_cast<char>(group & 0xFF);
      group = 0;
      have = 0;
    }
  }
  // Two leftover characters carry 12 bits, enough for one byte, and three carry 18, enough for
  // two. A single one holds only 6 bits and is dropped. The shift lines the bits up as in a full
  // group: "QQ" becomes 0x410000 and yields 'A' again.
  if (have >= 2) {
    group <<= 6 * (4 - have);
    out += static_cast<char>((group >> 16) & 0xFF);
    if (have == 3) out += static_cast<char>((group >> 8) & 0xFF);
  }
  return out;
}

bool KLBaseTools::baseData(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

int KLBaseTools::GBKToUTF8(std::string& text) {
  iconv_t cd = iconv_open("utf-8", "gb2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
  // The extra byte is kept out of outLeft, so a zero always ends the converted text when it is
  // read back as a C string.
  std::vector<char> buffer(text.size() * 4 + 1, '\0');
  char* in = text.data();
  size_t inLeft = text.size();
  char* out = buffer.data();
  size_t outLeft = buffer.size() - 1;
  size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
  // Closed before the result is tested, so the failure path releases the descriptor too.
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return -1;
  text = buffer.data();  // up to the first zero byte
  return 0;
}

// A fixed seed (--seed, tests) wins, so a seeded run replays exactly.
void KLBaseTools::setTimeSrand() { eng::rng::reseed(); }

int KLBaseTools::getRand(int low, int high) { return kldata::randInRange(eng::rng::lrand48(), low, high); }

std::string KLBaseTools::getIntToString(int value) { return kldata::decimal(value); }

// The asset build must encrypt textures with the same four words.
void KLBaseTools::setZipKeyValue() { eng::setTextureKey(0x8C3D51A7u, 0x2E94F06Bu, 0xD17A3C52u, 0x5B0E96C4u); }

namespace kldata {

int randInRange(long r, int low, int high) {
  if (high < low) return low;
  // Widened to long long because high - low + 1 can exceed an int. With low 1 and high 6, a draw
  // of 2^30 gives floor(0.5 * 6) = 3, so the answer is 4.
  float span = static_cast<float>(static_cast<long long>(high) - low + 1);
  float step = std::floor(static_cast<float>(r) * (1.0f / 2147483648.0f) * span);
  long long value = low + static_cast<long long>(step);
  if (value < low) return low;
  return value > high ? high : static_cast<int>(value);
}

}  // namespace kldata
