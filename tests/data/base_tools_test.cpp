/*
 * Checks the helpers for Base64, random ranges, decimal text and the texture key. The range
 * mapping is tested with chosen draws through randInRange() and then through getRand(), where a
 * fixed seed makes each run repeat the same sequence.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "engine/services/random.h"
#include "engine/services/texture_key.h"
#include "game/data/kl_base_tools.h"
#include "game/data/random_range.h"

namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  // The explicit lengths keep zero bytes, at which a plain literal would end. Bytes 00 FF FE split
  // into the 6-bit values 0, 15, 63 and 62, which gives AP/+.
  struct Case {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},
      {"foo", "Zm9v"},   {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xFF\xFE", 3), "AP/+"},  // zero bytes count; "+" and "/" in use
      {std::string("a\0", 2), "YQA="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KLBaseTools::vodoSaveData(c.bytes.data(), c.bytes.size()), c.text) << c.text;
    EXPECT_EQ(KLBaseTools::vodoParseData(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, AnyBytesComeBackWhole) {
  eng::rng::srand48(7);
  for (size_t length = 0; length < 40; ++length) {
    std::string bytes;
    for (size_t i = 0; i < length; ++i) bytes += static_cast<char>(eng::rng::lrand48() & 0xFF);
    std::string text = KLBaseTools::vodoSaveData(bytes.data(), bytes.size());
    // Each started group of three bytes takes four characters, padding included: 4 bytes give (4 +
    // 2) / 3 * 4 = 8.
    EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
    EXPECT_EQ(KLBaseTools::vodoParseData(text), bytes) << length;
  }
}

TEST(Base64, AlphabetMembership) {
  std::string members;
  for (int c = 0; c < 256; ++c)
    if (KLBaseTools::baseData(static_cast<unsigned char>(c))) members += static_cast<char>(c);
  // The scan goes up by character code, hence this order. The padding sign = is not a member.
  EXPECT_EQ(members, "+/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

TEST(RandomRange, DrawsMapOntoTheInclusiveRange) {
  // A draw rounded up to 1.0 and scaled without a cap would turn 1..2 into 1 + 2 = 3.
  // INT_MIN..INT_MAX holds 2^32 values, a count that does not fit in an int.
  struct Case {
    long draw;
    int low, high, expected;
  } cases[] = {
      {0, 1, 2, 1},
      {1L << 30, 1, 2, 2},
      {(1L << 31) - 1, 1, 2, 2},  // single precision rounds this draw up to 1.0
      {(1L << 31) - 1, 0, 8, 8},
      {(1L << 31) - 1, INT_MIN, INT_MAX, INT_MAX},
      {0, INT_MIN, INT_MAX, INT_MIN},
      {12345, 7, 7, 7},
      {12345, 5, 1, 5},  // reversed bounds answer low
  };
  for (const Case& c : cases)
    EXPECT_EQ(kldata::randInRange(c.draw, c.low, c.high), c.expected) << c.draw << " " << c.low << ".." << c.high;
}

TEST(RandomRange, GetRandStaysInsideAndReachesBothEnds) {
  eng::rng::srand48(20261222);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(KLBaseTools::getRand(1, 2));
  // Comparing the whole set catches a value outside the range as well as one that was not drawn.
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
  seen.clear();
  for (int i = 0; i < 5000; ++i) seen.insert(KLBaseTools::getRand(-3, 5));
  EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3, 4, 5}));
}

TEST(IntText, DecimalText) {
  EXPECT_EQ(KLBaseTools::getIntToString(0), "0");
  EXPECT_EQ(KLBaseTools::getIntToString(-40), "-40");
  // The magnitude of INT_MIN does not fit in an int, so plain negation cannot produce these
  // digits.
  EXPECT_EQ(KLBaseTools::getIntToString(INT_MIN), "-2147483648");
}

TEST(TextureKey, IsInstalledInTheEngine) {
  KLBaseTools::setZipKeyValue();
  auto key = eng::textureKey();
  ASSERT_TRUE(key.has_value());
  EXPECT_NE(*key, (eng::TextureKey{0, 0, 0, 0}));
}

}  // namespace
