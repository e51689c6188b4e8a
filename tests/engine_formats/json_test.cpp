/*
 * Pins down the JSON reader and writer: the values and positions a good text yields, the exact
 * error for malformed ones, both size limits at their edges, and a write and read back. The
 * malformed texts share one parameterised body fed by a table. Lines and columns count from 1, and
 * an error reads name:line:column: message.
 */
#include "engine/formats/json.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

using Type = JsonValue::Type;

TEST(Json, ReadsEveryValueKindWithPositions) {
  // The leading UTF-8 byte order mark must be skipped and left out of the columns: -2.5e2 is
  // expected at column 11, which is its place counted from the brace.
  auto parsed = parseJson("\xEF\xBB\xBF{\"a\": [1, -2.5e2, true, false, null],\n"
                          " \"s\": \"q\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83c\\udf69\",\n"
                          " \"o\": {}, \"e\": []}",
                          "t.json");
  ASSERT_TRUE(parsed) << parsed.error();
  const JsonValue& root = parsed.value();
  ASSERT_EQ(root.type, Type::Object);
  ASSERT_EQ(root.members.size(), 4u);
  EXPECT_EQ(root.members[1].key, "s");
  const JsonValue& a = *root.find("a");
  ASSERT_EQ(a.items.size(), 5u);
  EXPECT_EQ(a.items[0].number, 1);
  EXPECT_EQ(a.items[1].number, -250);
  EXPECT_TRUE(a.items[2].boolean);
  EXPECT_EQ(a.items[3].type, Type::Bool);
  EXPECT_EQ(a.items[4].type, Type::Null);
  EXPECT_EQ(root.find("s")->text, "q\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x8D\xA9");
  EXPECT_EQ(root.find("o")->type, Type::Object);
  EXPECT_EQ(root.find("e")->type, Type::Array);
  EXPECT_EQ(a.items[1].position.line, 1);
  EXPECT_EQ(a.items[1].position.column, 11);
  EXPECT_EQ(root.find("s")->position.line, 2);
  EXPECT_EQ(root.find("s")->position.column, 7);
  EXPECT_EQ(root.members[2].keyPosition.line, 3);
  EXPECT_EQ(root.members[2].keyPosition.column, 2);
}

struct BadJson {
  // A plain C string, so a row's text ends at its first NUL byte.
  const char* text;
  const char* error;
};

class JsonErrors : public testing::TestWithParam<BadJson> {};

TEST_P(JsonErrors, NameTheFileAndPlace) {
  auto parsed = parseJson(GetParam().text, "bad.json");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), GetParam().error);
}

// Faults inside a string point at the exact escape, digit or control character, while invalid
// UTF-8 and a missing end quote point at the opening quote. The three UTF-8 rows are a lead byte
// without its continuation, an overlong form and an encoded surrogate. 1e400 is well formed but
// exceeds what a double can hold, so it has its own message.
INSTANTIATE_TEST_SUITE_P(
    Malformed, JsonErrors,
    testing::Values(
        BadJson{"", "bad.json:1:1: unexpected end of file, expected a value"},
        BadJson{"{\"a\": 1", "bad.json:1:8: unexpected end of file, expected ',' or '}'"},
        BadJson{"[1, 2,]", "bad.json:1:7: expected a value"},
        BadJson{"{\"a\": 1,}", "bad.json:1:9: expected a key string"},
        BadJson{"{a: 1}", "bad.json:1:2: expected a key string"},
        BadJson{"{\"a\" 1}", "bad.json:1:6: expected ':' after the key"},
        BadJson{"[1 2]", "bad.json:1:4: expected ',' or ']'"},
        BadJson{"[01]", "bad.json:1:2: malformed number \"01\""},
        BadJson{"[1.]", "bad.json:1:2: malformed number \"1.\""},
        BadJson{"[-]", "bad.json:1:2: malformed number \"-\""},
        BadJson{"[1e]", "bad.json:1:2: malformed number \"1e\""},
        BadJson{"[.5]", "bad.json:1:2: expected a value"},
        BadJson{"[1e400]", "bad.json:1:2: number out of range \"1e400\""},
        BadJson{"[tru]", "bad.json:1:2: expected a value"},
        BadJson{"\"abc", "bad.json:1:1: unterminated string"},
        BadJson{"\"a\nb\"", "bad.json:1:3: control character in a string"},
        BadJson{"\"\\x\"", "bad.json:1:2: unknown escape in a string"},
        BadJson{"\"\\u12g4\"", "bad.json:1:6: expected 4 hex digits after \\u"},
        BadJson{"\"\\ud83c\"", "bad.json:1:2: lone high surrogate in a string"},
        BadJson{"\"\\udf69\"", "bad.json:1:2: lone low surrogate in a string"},
        BadJson{"\"\xC3\x28\"", "bad.json:1:1: invalid UTF-8 in a string"},
        BadJson{"\"\xE0\x80\xAF\"", "bad.json:1:1: invalid UTF-8 in a string"},
        BadJson{"\"\xED\xA0\x80\"", "bad.json:1:1: invalid UTF-8 in a string"},
        BadJson{"{\"k\": 1,\n \"k\": 2}", "bad.json:2:2: duplicate key \"k\""},
        BadJson{"{} x", "bad.json:1:4: content after the JSON value"},
        BadJson{"// note\n{}", "bad.json:1:1: expected a value"}));

TEST(Json, RefusesNestingBeyondTheLimit) {
  // Exactly the permitted number of nested arrays, the innermost one empty.
  std::string ok(kMaxJsonDepth, '['), closing(kMaxJsonDepth, ']');
  EXPECT_TRUE(parseJson(ok + closing, "d.json"));
  auto parsed = parseJson("[" + ok + closing + "]", "d.json");
  ASSERT_FALSE(parsed);
  // The error points at the first bracket too many. The 64 is spelled out, so changing
  // kMaxJsonDepth means changing this text.
  EXPECT_EQ(parsed.error(), "d.json:1:" + std::to_string(kMaxJsonDepth + 1) + ": nesting deeper than 64");
}

TEST(Json, RefusesMoreValuesThanTheLimit) {
  // Builds a text of exactly count values: values(4) gives [0,0,0], three zeros plus the array.
  auto values = [](int count) {
    std::string text = "[";
    for (int i = 1; i < count; ++i) text += i > 1 ? ",0" : "0";  // the array itself is one value
    return text + "]";
  };
  EXPECT_TRUE(parseJson(values(kMaxJsonValues), "v.json"));
  auto parsed = parseJson(values(kMaxJsonValues + 1), "v.json");
  ASSERT_FALSE(parsed);
  // The k-th zero stands at column 2k, since each takes a digit and a separator after the opening
  // bracket. The value that breaks the limit is zero number kMaxJsonValues, hence the doubled
  // column.
  EXPECT_EQ(parsed.error(), "v.json:1:" + std::to_string(2 * kMaxJsonValues) + ": more than 1000000 values");
}

TEST(Json, WrittenTextReadsBackTheSameValue) {
  const char* text = R"({"name":"a\"b\\c\u0001\u00e9","n":[0,-0.5,1e+20,123456789,3.14159],"t":true,"f":false,)"
                     R"("z":null,"o":{"inner":[[],{}]}})";
  auto first = parseJson(text, "a.json");
  ASSERT_TRUE(first) << first.error();
  std::string written = writeJson(first.value());
  auto second = parseJson(written, "b.json");
  ASSERT_TRUE(second) << second.error() << "\n" << written;
  // Compares the two written texts and not the input, whose escapes and number forms the writer
  // need not keep.
  EXPECT_EQ(writeJson(second.value()), written);
  EXPECT_EQ(second->find("name")->text, "a\"b\\c\x01\xC3\xA9");
  // Exact equality on purpose: the writer must give enough digits for the same double to come
  // back.
  EXPECT_EQ(second->find("n")->items[4].number, 3.14159);
  EXPECT_EQ(second->find("n")->items[2].number, 1e20);
}

}  // namespace
}  // namespace eng
