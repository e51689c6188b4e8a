/*
 * Turns JSON text into a tree of JsonValue and back into compact text. Parsing is recursive
 * descent over one cursor: the value parser looks at the next character and hands over to the
 * object, array, string or number parser, and containers call it again for their contents. A false
 * return unwinds the whole descent, and the message stored just before it becomes the ParseError.
 * The error text and value count are not reset, so a parser object serves a single run. Writing
 * walks the tree recursively and appends to one string.
 */
#include "engine/formats/json.h"

#include <unordered_set>

#include "engine/formats/float_text.h"
#include "engine/formats/number_text.h"
#include "engine/formats/utf8.h"

namespace eng {

// Scans the members in order and compares decoded keys. Parsing fills members only for objects, so
// other kinds fall through to null. The pointer refers into members and goes stale when that
// vector is changed or destroyed.
const JsonValue* JsonValue::find(std::string_view key) const {
  for (const JsonMember& member : members)
    if (member.key == key) return &member.value;
  return nullptr;
}

const char* jsonTypeName(JsonValue::Type type) {
  switch (type) {
    case JsonValue::Type::Null: return "null";
    case JsonValue::Type::Bool: return "boolean";
    case JsonValue::Type::Number: return "number";
    case JsonValue::Type::String: return "string";
    case JsonValue::Type::Array: return "array";
    case JsonValue::Type::Object: return "object";
  }
  return "?";
}

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class JsonParser {
 public:
  JsonParser(std::string_view bytes, std::string_view source) : cursor_(bytes), source_(source) {}

  Parsed<JsonValue> run() {
    JsonValue root;
    cursor_.skipSpaces();
    if (!parseValue(root, 0)) return ParseError{error_};
    cursor_.skipSpaces();
    // Only one top-level value is allowed: for "1 2" the 1 parses, the space is skipped and the 2
    // is reported here.
    if (!cursor_.atEnd()) return ParseError{errorAt(source_, cursor_.position(), "content after the JSON value")};
    return root;
  }

 private:
  bool fail(TextPosition at, std::string_view what) {
    error_ = errorAt(source_, at, what);
    return false;
  }
  bool failHere(std::string_view what) {
    // The prefixed message is a temporary string that lives until fail() returns, so the view
    // passed on stays valid.
    return fail(cursor_.position(), cursor_.atEnd() ? "unexpected end of file, " + std::string(what) : what);
  }

  bool parseValue(JsonValue& value, int depth) {
    value.position = cursor_.position();
    // Counts the root and containers too, before their contents are parsed; exactly kMaxJsonValues
    // values pass.
    if (++valueCount_ > kMaxJsonValues) return failHere("more than " + std::to_string(kMaxJsonValues) + " values");
    char c = cursor_.peek();
    if (c == '{' || c == '[') {
      // The root is at depth 0, so containers at depths 0 to 63 pass and a 65th nested level is
      // refused; a number or string inside the 64th is still accepted. This bounds the recursion.
      if (depth >= kMaxJsonDepth) return failHere("nesting deeper than " + std::to_string(kMaxJsonDepth));
      return c == '{' ? parseObject(value, depth) : parseArray(value, depth);
    }
    if (c == '"') {
      value.type = JsonValue::Type::String;
      return parseString(value.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return parseNumber(value);
    for (auto [word, type, flag] : {std::tuple{"true", JsonValue::Type::Bool, true},
                                    std::tuple{"false", JsonValue::Type::Bool, false},
                                    std::tuple{"null", JsonValue::Type::Null, false}}) {
      // Only a prefix is compared: for "truex" the word is taken and the caller then refuses the
      // x.
      if (cursor_.startsWith(word)) {
        value.type = type;
        value.boolean = flag;
        cursor_.advance(std::string_view(word).size());
        return true;
      }
    }
    return failHere("expected a value");
  }

  bool parseObject(JsonValue& value, int depth) {
    value.type = JsonValue::Type::Object;
    cursor_.advance();  // {
    cursor_.skipSpaces();
    if (cursor_.peek() == '}') {
      cursor_.advance();
      return true;
    }
    std::unordered_set<std::string> keys;
    for (;;) {
      JsonMember member;
      member.keyPosition = cursor_.position();
      if (cursor_.peek() != '"') return failHere("expected a key string");
      if (!parseString(member.key)) return false;
      if (!keys.insert(member.key).second) return fail(member.keyPosition, "duplicate key " + quoteText(member.key));
      cursor_.skipSpaces();
      if (cursor_.peek() != ':') return failHere("expected ':' after the key");
      cursor_.advance();
      cursor_.skipSpaces();
      if (!parseValue(member.value, depth + 1)) return false;
      value.members.push_back(std::move(member));
      cursor_.skipSpaces();
      if (cursor_.peek() == '}') {
        cursor_.advance();
        return true;
      }
      if (cursor_.peek() != ',') return failHere("expected ',' or '}'");
      // After a comma the loop demands another key, which is how the trailing comma in {"a":1,}
      // gets refused.
      cursor_.advance();
      cursor_.skipSpaces();
    }
  }

  bool parseArray(JsonValue& value, int depth) {
    value.type = JsonValue::Type::Array;
    cursor_.advance();  // [
    cursor_.skipSpaces();
    if (cursor_.peek() == ']') {
      cursor_.advance();
      return true;
    }
    for (;;) {
      JsonValue item;
      if (!parseValue(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
      cursor_.skipSpaces();
      if (cursor_.peek() == ']') {
        cursor_.advance();
        return true;
      }
      if (cursor_.peek() != ',') return failHere("expected ',' or ']'");
      cursor_.advance();
      cursor_.skipSpaces();
    }
  }

  // Walks the JSON grammar first and converts afterwards, because realFromText() also takes forms
  // that JSON forbids, such as "01" and "1.".
  bool parseNumber(JsonValue& value) {
    TextPosition at = cursor_.position();
    std::size_t from = cursor_.offset();
    auto digits = [&] {
      std::size_t start = cursor_.offset();
      while (cursor_.peek() >= '0' && cursor_.peek() <= '9') cursor_.advance();
      return cursor_.offset() - start;
    };
    if (cursor_.peek() == '-') cursor_.advance();
    bool leadingZero = cursor_.peek() == '0';
    std::size_t intDigits = digits();
    // A leading zero must be the only integer digit: "0.5" and "-0" pass, while "01" counts two
    // digits and fails. A bare "-" counts none and fails too.
    bool good = intDigits > 0 && !(leadingZero && intDigits > 1);
    if (good && cursor_.peek() == '.') {
      cursor_.advance();
      good = digits() > 0;
    }
    if (good && (cursor_.peek() == 'e' || cursor_.peek() == 'E')) {
      cursor_.advance();
      if (cursor_.peek() == '+' || cursor_.peek() == '-') cursor_.advance();
      good = digits() > 0;
    }
    std::string_view text = cursor_.slice(from);
    if (!good) return fail(at, "malformed number " + quoteText(text));
    auto parsed = realFromText(text);
    if (!parsed) return fail(at, "number out of range " + quoteText(text));
    value.type = JsonValue::Type::Number;
    value.number = *parsed;
    return true;
  }

  // Takes exactly four digits, so unit cannot exceed 0xFFFF: "00e9" gives 0xE9.
  bool parseHex4(char32_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      int d = hexDigit(cursor_.peek());
      if (d < 0) return failHere("expected 4 hex digits after \\u");
      unit = unit * 16 + d;
      cursor_.advance();
    }
    return true;
  }

  // Expects the cursor on the opening quote and appends to out without clearing it, so callers
  // pass an empty string.
  bool parseString(std::string& out) {
    TextPosition start = cursor_.position();
    cursor_.advance();  // "
    std::size_t rawFrom = cursor_.offset();
    for (;;) {
      if (cursor_.atEnd()) return fail(start, "unterminated string");
      char c = cursor_.peek();
      if (c == '"') break;
      // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
      // text would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return failHere("control character in a string");
      if (c != '\\') {
        out += c;
        cursor_.advance();
        continue;
      }
      TextPosition escapeAt = cursor_.position();
      cursor_.advance();
      char e = cursor_.peek();
      static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
      // The two tables run in parallel: n is at index 5 of kFrom, and kTo[5] is the newline.
      if (std::size_t k = kFrom.find(e); e != '\0' && k != std::string_view::npos) {
        out += kTo[k];
        cursor_.advance();
        continue;
      }
      if (e != 'u') return fail(escapeAt, "unknown escape in a string");
      cursor_.advance();
      char32_t unit = 0;
      if (!parseHex4(unit)) return false;
      // A pair must start with its high half, so a low half met first has no partner.
      if (unit >= 0xDC00 && unit <= 0xDFFF) return fail(escapeAt, "lone low surrogate in a string");
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        char32_t low = 0;
        if (!cursor_.startsWith("\\u")) return fail(escapeAt, "lone high surrogate in a string");
        cursor_.advance(2);
        if (!parseHex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return fail(escapeAt, "lone high surrogate in a string");
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      }
      appendUtf8(out, unit);
    }
    std::string_view raw = cursor_.slice(rawFrom);
    cursor_.advance();  // "
    // The source bytes are checked in one go, escapes still unexpanded; those are plain ASCII, and
    // surrogates were already dealt with above.
    if (!isValidUtf8(raw)) return fail(start, "invalid UTF-8 in a string");
    return true;
  }

  TextCursor cursor_;
  std::string_view source_;
  std::string error_;
  int valueCount_ = 0;
};

void writeString(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

void writeValue(std::string& out, const JsonValue& value) {
  switch (value.type) {
    case JsonValue::Type::Null: out += "null"; break;
    case JsonValue::Type::Bool: out += value.boolean ? "true" : "false"; break;
    case JsonValue::Type::Number: {
      // For a finite number this is the shortest text that reads back as the same double; an
      // exponent as in "1e+20" is a form parseNumber() accepts.
      out += floatToText(value.number);
      break;
    }
    case JsonValue::Type::String: writeString(out, value.text); break;
    case JsonValue::Type::Array:
      out += '[';
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i) out += ',';
        writeValue(out, value.items[i]);
      }
      out += ']';
      break;
    case JsonValue::Type::Object:
      out += '{';
      for (std::size_t i = 0; i < value.members.size(); ++i) {
        if (i) out += ',';
        writeString(out, value.members[i].key);
        out += ':';
        writeValue(out, value.members[i].value);
      }
      out += '}';
      break;
  }
}

}  // namespace

Parsed<JsonValue> parseJson(std::string_view bytes, std::string_view sourceName) {
  // Tested before any parsing and with a byte-order mark included in the size; a file of exactly
  // the limit passes.
  if (bytes.size() > kMaxFormatFileBytes)
    return ParseError{std::string(sourceName) + ": file larger than " + std::to_string(kMaxFormatFileBytes) + " bytes"};
  // The byte-order mark some editors write is not counted in columns.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // The parser only views bytes and sourceName, which must last for this call; the returned tree
  // owns its strings.
  return JsonParser(bytes, sourceName).run();
}

std::string writeJson(const JsonValue& value) {
  std::string out;
  writeValue(out, value);
  return out;
}

}  // namespace eng
