#include "engine/formats/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// std::bit_cast, which the web build's library lacks too.
template <typename To, typename From>
To bitCast(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// What the desktop build's std::to_chars writes; the same table runs in the
// web build, whose library has no floating-point to_chars of its own.
struct Printed {
  double value;
  const char* text;
};

TEST(FloatText, PrintsTheShortestTextOfADouble) {
  const Printed cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {100, "100"},
      {123456789012, "123456789012"},
      {1e15, "1e+15"},
      {1.5e15, "1.5e+15"},
      {1e21, "1e+21"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {1.25e-7, "1.25e-07"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {9007199254740993.0, "9007199254740992"},
      {0.30000000000000004, "0.30000000000000004"},
      // A whole number's exact digits, not the shortest ones and zeros.
      {9007199254740992.0 * 1024, "9223372036854775808"},
      // At a power of two the rounding interval is lopsided: the shortest
      // text lies on its wider side, not where rounding points.
      {std::ldexp(1.0, -24), "5.960464477539063e-08"},
      {std::ldexp(1.0, 89), "6.189700196426902e+26"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::floatToText(c.value), c.text) << c.text;
}

TEST(FloatText, PrintsTheShortestTextOfAFloat) {
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},         {1.0f / 3, "0.33333334"},   {16777216.0f, "16777216"},
      {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"}, {-1.5e-5f, "-1.5e-05"},
      {8.589973e9f, "8589973504"}, {1e10f, "1e+10"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(eng::floatToText(value), text) << text;
}

struct Read {
  const char* text;
  std::errc error;
  int used;  // characters taken
  double value;
};

TEST(FloatText, ReadsTheGeneralFormat) {
  constexpr std::errc ok{}, invalid = std::errc::invalid_argument, range = std::errc::result_out_of_range;
  const Read cases[] = {
      {"0", ok, 1, 0},
      {"-0.5", ok, 4, -0.5},
      {"2.5e3", ok, 5, 2500},
      {"2.5E-3x", ok, 6, 0.0025},
      {".5", ok, 2, 0.5},
      {"5.", ok, 2, 5},
      {"1e", ok, 1, 1},
      {"1e+", ok, 1, 1},
      {"0x10", ok, 1, 0},
      {"12,5", ok, 2, 12},
      {"0.1000000000000000055511151231257827", ok, 36, 0.1},
      {"4.9406564584124654e-324", ok, 23, 5e-324},
      {"inf", ok, 3, std::numeric_limits<double>::infinity()},
      {"-Infinity", ok, 9, -std::numeric_limits<double>::infinity()},
      {"infinit", ok, 3, std::numeric_limits<double>::infinity()},
      {"1e999", range, 5, 7},
      {"-1e999", range, 6, 7},
      {"1e-999", range, 6, 7},
      {"0e-999", ok, 6, 0},
      {"", invalid, 0, 7},
      {"-", invalid, 0, 7},
      {".", invalid, 0, 7},
      {"+1", invalid, 0, 7},
      {" 1", invalid, 0, 7},
      {"e5", invalid, 0, 7},
  };
  for (const auto& c : cases) {
    double value = 7;
    const auto [end, error] = eng::floatFromChars(c.text, c.text + std::strlen(c.text), value);
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(end - c.text, c.used) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(FloatText, ReadsNotANumber) {
  for (const char* text : {"nan", "NaN(x_1)", "-nan"}) {
    double value = 0;
    const auto [end, error] = eng::floatFromChars(text, text + std::strlen(text), value);
    EXPECT_EQ(error, std::errc()) << text;
    EXPECT_EQ(*end, '\0') << text;
    EXPECT_TRUE(std::isnan(value)) << text;
    EXPECT_EQ(std::signbit(value), text[0] == '-') << text;
  }
  const char text[] = "nan(x";  // no closing bracket: the brackets are not part of it
  double value = 0;
  EXPECT_EQ(eng::floatFromChars(text, text + 5, value).ptr, text + 3);
}

// Random bit patterns of every exponent: what is printed reads back as the
// same value, in the web build as on the desktop.
TEST(FloatText, EveryPrintedValueReadsBack) {
  std::mt19937_64 bits(20240601);
  for (int i = 0; i < 20000; ++i) {
    const double value = bitCast<double>(bits());
    if (!std::isfinite(value)) continue;
    const std::string text = eng::floatToText(value);
    double back = 0;
    const auto [end, error] = eng::floatFromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(error, std::errc()) << text;
    ASSERT_EQ(end, text.data() + text.size()) << text;
    ASSERT_EQ(bitCast<std::uint64_t>(back), bitCast<std::uint64_t>(value)) << text;
  }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has them, ours print and read exactly as they do.
template <typename F, typename Bits>
void expectPrintedAsTheLibraryDoes(Bits pattern) {
  const F value = bitCast<F>(pattern);
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  ASSERT_EQ(eng::floatToText(value), std::string(buffer, result.ptr));
}

TEST(FloatText, PrintsAsTheStandardLibrary) {
  std::mt19937_64 bits(7);
  for (int i = 0; i < 50000; ++i) {
    expectPrintedAsTheLibraryDoes<double>(bits());
    expectPrintedAsTheLibraryDoes<float>(static_cast<std::uint32_t>(bits()));
  }
  // Short decimals and powers of two, where the rules of length and of the
  // lopsided interval decide.
  for (int e = -1074; e <= 1023; ++e) expectPrintedAsTheLibraryDoes<double>(bitCast<std::uint64_t>(std::ldexp(1.0, e)));
  for (int e = -149; e <= 127; ++e) expectPrintedAsTheLibraryDoes<float>(bitCast<std::uint32_t>(std::ldexp(1.0f, e)));
  for (int n = 1; n < 100000; n += 97)
    for (int e = -30; e <= 30; ++e) expectPrintedAsTheLibraryDoes<double>(bitCast<std::uint64_t>(n * std::pow(10.0, e)));
}

TEST(FloatText, ReadsAsTheStandardLibrary) {
  std::mt19937_64 random(11);
  const std::string alphabet = "0123456789.eE+-xin";
  std::vector<std::string> texts = {"1e-320", "2.4703282292062327e-324", "2.4703282292062328e-324", "1e308",
                                    "1.7976931348623158e308", "1.7976931348623159e308"};
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    for (int n = static_cast<int>(random() % 12); n >= 0; --n) text += alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double ours = 7, theirs = 7;
    const auto a = eng::floatFromChars(text.data(), text.data() + text.size(), ours);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    ASSERT_EQ(a.ec, b.ec) << text;
    ASSERT_EQ(a.ptr, b.ptr) << text;
    if (!std::isnan(theirs)) {
      ASSERT_EQ(ours, theirs) << text;
    }
  }
}
#endif

}  // namespace
