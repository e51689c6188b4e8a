/*
 * Encodes settings store files as text copies and decodes them again, to pin down the text format,
 * the refusal reasons and the choice between two stored copies. Texts are built through copyText,
 * then cut or altered at the end, so each damaged case differs from a good copy in one known spot.
 * The last test hands such texts to newerStoreCopy as a local and an indexed copy.
 */
#include "engine/services/store_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::StoreCopy;

std::string copyText(std::uint64_t sequence, const std::string& file) { return eng::encodeStoreCopy({sequence, file}); }

TEST(StoreCopy, AFileOfAnyBytesAndLengthComesBackWithItsSequenceNumber) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  // Lengths 0 to 3 cover each Base64 ending: one byte needs two padding signs, two bytes need one,
  // three need none. The 256 bytes of all leave a remainder of one.
  for (const std::string& file : {std::string(), std::string("S"), std::string("SQ"), std::string("SQL"), all}) {
    // The largest 64-bit number, so a sequence number read as signed or through a double would not
    // come back equal.
    const auto copy = eng::decodeStoreCopy(copyText(18446744073709551615u, file));
    ASSERT_TRUE(copy) << copy.error();
    EXPECT_EQ(copy->file, file);
    EXPECT_EQ(copy->sequence, 18446744073709551615u);
  }
  EXPECT_EQ(copyText(7, "SQL"), "GLZB-COPY 1 7 4d712855 U1FM") << "the format the docs and the page's tests read";
}

TEST(StoreCopy, ATextThatIsNotAWholeCopyIsRefusedWithTheReason) {
  // These 15 bytes encode to 20 Base64 characters without padding, so removing or adding one
  // character breaks the length, while a swapped last group such as U1FN still decodes and only
  // the checksum can tell.
  const std::string good = copyText(3, "SQLite format 3");
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "not a copy of a settings store"},
      {"GLZB-COPY 2 3 00000000 ", "not a copy of a settings store"},
      {"GLZB-COPY 1 x 00000000 ", "damaged (no sequence number and checksum)"},
      {"GLZB-COPY 1 -3 00000000 ", "damaged (no sequence number and checksum)"},
      {"GLZB-COPY 1 3", "damaged (no sequence number and checksum)"},
      {good.substr(0, good.size() - 1), "damaged (not Base64)"},
      {good + "=", "damaged (not Base64)"},
      {good.substr(0, good.size() - 4) + "U1F$", "damaged (not Base64)"},
      {good.substr(0, good.size() - 4) + "U1FN", "damaged (the checksum does not match)"},
  };
  for (const auto& c : cases) {
    const auto copy = eng::decodeStoreCopy(c.text);
    ASSERT_FALSE(copy) << c.text;
    EXPECT_EQ(copy.error(), c.reason) << c.text;
  }
}

TEST(StoreCopy, TheStartTakesTheNewerWholeCopyAndRefusesADamagedOneWhereverItIs) {
  const std::string older = copyText(4, "older"), newer = copyText(5, "newer");
  // The five bytes of "newer" end in one padding sign. With A in its place the text is still valid
  // Base64 but decodes to six bytes, the last one zero, so the checksum fails.
  const std::string broken = newer.substr(0, newer.size() - 1) + "A";
  const struct {
    std::optional<std::string> local, indexed;
    const char* chosen;  // null: none stored; "!": refused
    const char* reason = "";
  } cases[] = {
      {std::nullopt, std::nullopt, nullptr},
      {older, std::nullopt, "older"},
      {std::nullopt, newer, "newer"},
      {older, newer, "newer"},   // the tab's copy lost to a browser crash
      {newer, older, "newer"},   // the browser's copy still on its way to disk
      {newer, newer, "newer"},
      {broken, older, "!", "its localStorage copy is damaged (the checksum does not match)"},
      {older, broken, "!", "its IndexedDB copy is damaged (the checksum does not match)"},
      {std::string("junk"), std::nullopt, "!", "its localStorage copy is not a copy of a settings store"},
  };
  for (const auto& c : cases) {
    const auto start = eng::newerStoreCopy(c.local, c.indexed);
    if (c.chosen && std::string(c.chosen) == "!") {
      ASSERT_FALSE(start);
      EXPECT_EQ(start.error(), c.reason);
    } else if (!c.chosen) {
      // Nothing stored is a success holding no copy, not an error.
      ASSERT_TRUE(start);
      EXPECT_FALSE(start.value());
    } else {
      ASSERT_TRUE(start) << start.error();
      ASSERT_TRUE(start.value());
      EXPECT_EQ(start.value()->file, c.chosen);
    }
  }
}

}  // namespace
