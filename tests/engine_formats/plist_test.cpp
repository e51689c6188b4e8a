/*
 * Exercises parsePlist, which turns property list text into a tree of PlistValue nodes or an error
 * with file, line and column. One test reads each supported kind of value and looks entries up by
 * key and by index. The parameterised suite pins down the message and place for malformed text.
 * The remaining tests probe the limits on nesting, number of values and file size, working out the
 * expected columns from the length of the tags they generate.
 */
#include "engine/formats/plist.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string inPlist(const std::string& body) { return std::string(kHeader) + "<plist version=\"1.0\">" + body + "</plist>\n"; }

TEST(Plist, ReadsEveryValueKindInOrder) {
  auto parsed = parsePlist(inPlist(R"(
<dict>
  <!-- comment between entries -->
  <key>name</key><string>Tom &amp; Jerry &lt;3&gt; &quot;x&quot; &apos;y&apos; &#65;&#x42;&#x4E2D;</string>
  <key>count</key><integer>-42</integer>
  <key>ratio</key><real> 2.5e-1 </real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><string/><dict/></array>
  <key>empty</key><string></string>
</dict>)"),
                           "t.plist");
  ASSERT_TRUE(parsed) << parsed.error();
  const PlistValue& root = parsed.value();
  ASSERT_EQ(root.type, PlistValue::Type::Dict);
  ASSERT_EQ(root.entries.size(), 7u);
  EXPECT_EQ(root.entries[0].key, "name");
  EXPECT_EQ(root.entries[6].key, "empty");
  // Named, decimal and hexadecimal references are all decoded: &#65; is A, &#x42; is B, and
  // &#x4E2D; becomes the three UTF-8 bytes E4 B8 AD.
  EXPECT_EQ(root.find("name")->text, "Tom & Jerry <3> \"x\" 'y' AB\xE4\xB8\xAD");
  EXPECT_EQ(root.find("count")->integer, -42);
  // The spaces around 2.5e-1 in the element are ignored.
  EXPECT_DOUBLE_EQ(root.find("ratio")->real, 0.25);
  EXPECT_TRUE(root.find("on")->boolean);
  EXPECT_EQ(root.find("off")->type, PlistValue::Type::Bool);
  EXPECT_FALSE(root.find("off")->boolean);
  const PlistValue& list = *root.find("list");
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].integer, 1);
  // The self-closing <string/> and <dict/> count as empty values and keep their place in the
  // array.
  EXPECT_EQ(list.items[1].type, PlistValue::Type::String);
  EXPECT_EQ(list.items[2].type, PlistValue::Type::Dict);
  EXPECT_EQ(root.find("missing"), nullptr);
  // Positions point at the element's '<': line 7, after the header's three lines.
  EXPECT_EQ(root.find("count")->position.line, 7);
  // Two spaces and the 16 characters of <key>count</key> come first, so <integer> starts at column
  // 19.
  EXPECT_EQ(root.find("count")->position.column, 19);
}

struct BadPlist {
  const char* text;
  const char* error;
};

class PlistErrors : public testing::TestWithParam<BadPlist> {};

TEST_P(PlistErrors, NameTheFileAndPlace) {
  auto parsed = parsePlist(GetParam().text, "bad.plist");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), GetParam().error);
}

// The column depends on the kind of fault. A bad number points at the start of its element, a bad
// entity at its '&', an unterminated comment at its opening, and a missing end tag at the end of
// the text. A repeated key is reported at the second one: 7 + 6 + 12 + 7 characters precede it,
// hence column 33. Overflowing numbers such as 1e999 are errors, as is nan.
INSTANTIATE_TEST_SUITE_P(
    Malformed, PlistErrors,
    testing::Values(
        BadPlist{"", "bad.plist:1:1: unexpected end of file, expected an element"},
        BadPlist{"<plist><dict><key>a</key>", "bad.plist:1:26: unexpected end of file, expected an element"},
        BadPlist{"<plist><dict><key>a</key><string>b", "bad.plist:1:35: unexpected end of file, expected an element"},
        BadPlist{"<dict/>", "bad.plist:1:1: expected <plist>"},
        BadPlist{"<plist><dict><string>a</string></dict></plist>",
                 "bad.plist:1:14: expected <key> or </dict>, found <string>"},
        BadPlist{"<plist><array></dict></plist>", "bad.plist:1:15: expected a value, found </dict>"},
        BadPlist{"<plist><string>a</strin></plist>", "bad.plist:1:17: expected </string>, found </strin>"},
        BadPlist{"<plist>\n  <integer>12x</integer></plist>", "bad.plist:2:3: bad integer \"12x\""},
        BadPlist{"<plist><integer>99999999999999999999</integer></plist>",
                 "bad.plist:1:8: bad integer \"99999999999999999999\""},
        BadPlist{"<plist><real>nan</real></plist>", "bad.plist:1:8: bad real \"nan\""},
        BadPlist{"<plist><real>1e999</real></plist>", "bad.plist:1:8: bad real \"1e999\""},
        BadPlist{"<plist><string>a &nbsp; b</string></plist>", "bad.plist:1:18: unknown entity \"&nbsp;\""},
        BadPlist{"<plist><string>a & b</string></plist>", "bad.plist:1:18: '&' does not start an entity"},
        BadPlist{"<plist><string>&#xD800;</string></plist>", "bad.plist:1:16: unknown entity \"&#xD800;\""},
        BadPlist{"<plist><dict><key>a</key><true/><key>a</key><true/></dict></plist>",
                 "bad.plist:1:33: duplicate key \"a\""},
        BadPlist{"<plist><dict><key>a</key></dict></plist>", "bad.plist:1:26: key \"a\" has no value"},
        BadPlist{"<plist><date>2020</date></plist>", "bad.plist:1:8: <date> values are not supported"},
        BadPlist{"<plist><set/></plist>", "bad.plist:1:8: unknown element <set>"},
        BadPlist{"<plist><true/></plist><true/>", "bad.plist:1:23: content after </plist>"},
        BadPlist{"<plist><true/><true/></plist>", "bad.plist:1:15: expected </plist>, found <true>"},
        BadPlist{"<plist>text</plist>", "bad.plist:1:8: expected an element, found text"},
        BadPlist{"<plist><!-- open</plist>", "bad.plist:1:8: unterminated comment"},
        BadPlist{"<plist version=1.0><true/></plist>", "bad.plist:1:16: malformed tag <plist>"}));

TEST(Plist, RefusesNestingBeyondTheLimit) {
  std::string deep;
  for (int i = 0; i < kMaxPlistDepth; ++i) deep += "<array>";
  for (int i = 0; i < kMaxPlistDepth; ++i) deep += "</array>";
  EXPECT_TRUE(parsePlist("<plist>" + deep + "</plist>", "d.plist"));
  // One more array around the deepest accepted text. <plist> and <array> are 7 characters each, so
  // the first array is at column 8 and the 65th, the one refused, at 8 + 7 * 64 = 456.
  auto tooDeep = parsePlist("<plist><array>" + deep + "</array></plist>", "d.plist");
  ASSERT_FALSE(tooDeep);
  EXPECT_EQ(tooDeep.error(), "d.plist:1:" + std::to_string(8 + 7 * kMaxPlistDepth) + ": nesting deeper than 64");
}

TEST(Plist, RefusesMoreValuesThanTheLimit) {
  auto values = [](int count) {
    std::string text = "<plist><array>";  // the array itself is one value
    // Starts at 1 because the array has already used up one of the values.
    for (int i = 1; i < count; ++i) text += "<true/>";
    return text + "</array></plist>";
  };
  EXPECT_TRUE(parsePlist(values(kMaxPlistValues), "v.plist"));
  auto parsed = parsePlist(values(kMaxPlistValues + 1), "v.plist");
  ASSERT_FALSE(parsed);
  // The first <true/> is at column 15 and each takes 7 characters. With the array counted, the
  // kMaxPlistValues-th <true/> is the one too many. The text is about 7 million bytes, well under
  // the file size limit, so that check does not fire first.
  EXPECT_EQ(parsed.error(), "v.plist:1:" + std::to_string(15 + 7 * (kMaxPlistValues - 1)) + ": more than 1000000 values");
}

TEST(Plist, RefusesHugeFilesBeforeParsing) {
  // Blank text would otherwise fail for lack of an element. The size message without a line or
  // column shows that the length is tested first.
  std::string huge(kMaxFormatFileBytes + 1, ' ');
  auto parsed = parsePlist(huge, "huge.plist");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), "huge.plist: file larger than 16777216 bytes");
}

}  // namespace
}  // namespace eng
