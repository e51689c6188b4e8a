// Line breaking with a measure of one unit a character: where Latin and
// Chinese text may break, which marks may not start a line, and that line
// breaks in the text stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/line_breaking.h"

namespace eng::ui::test {
namespace {

// Counts the bytes that do not have the form 10xxxxxx. UTF-8 uses that form for the continuation
// bytes of a character, so "第", three bytes long, measures 1.
float characters(std::string_view text) {
  float n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return n;
}

TEST(LineBreaking, BreaksWhereTheScriptAllows) {
  const struct {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"latin at spaces", "the quick brown fox", 10, {"the quick", "brown fox"}},
      {"spaces at a break dropped", "ab   cd", 3, {"ab", "cd"}},
      {"line breaks kept", "ab\n\ncd ef", 10, {"ab", "", "cd ef"}},
      {"a fitting text is one line", "tap to go", 9, {"tap to go"}},
      {"chinese between any two", "第一关开始了", 4, {"第一关开", "始了"}},
      {"no line starts with a closing mark", "你好，世界。再见", 2, {"你", "好，", "世", "界。", "再见"}},
      {"no line ends with an opening mark", "去（商店）吧", 2, {"去", "（商", "店）", "吧"}},
      {"latin then chinese", "Level 第一关", 7, {"Level 第", "一关"}},
      {"a word wider than the line is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"empty", "", 5, {""}},
  };
  // At width 2, "你好" would fit, but the comma may not start the next line, so "好" moves down with
  // it and "你" stands alone.
  for (const auto& c : cases) EXPECT_EQ(breakLines(c.text, c.width, characters), c.lines) << c.name;
}

TEST(LineBreaking, NoLineIsWiderThanTheWidthAndNothingIsLost) {
  const std::string text = "消除三个相同的糖果，就能得到分数！连续消除可以获得更多的奖励。Match three to score.";
  // At width 1 a closing mark cannot share a line with its character; the width still holds, so
  // there it takes precedence over the rule about marks.
  for (float width : {1.0f, 2.0f, 5.0f, 13.0f}) {
    std::string joined;
    for (const std::string& line : breakLines(text, width, characters)) {
      EXPECT_LE(characters(line), width) << line;
      joined += line;
    }
    std::string unspaced;
    for (char c : text) if (c != ' ') unspaced += c;
    // Spaces at a break are dropped, so they are removed from both sides before comparing. Going
    // byte by byte is fine above, since a space byte never occurs inside a longer UTF-8 character.
    std::erase(joined, ' ');
    EXPECT_EQ(joined, unspaced) << "nothing lost or repeated at width " << width;
  }
}

}  // namespace
}  // namespace eng::ui::test
