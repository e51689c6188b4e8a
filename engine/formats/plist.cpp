/*
 * Parses XML property lists into a tree of PlistValue by recursive descent, in one pass.
 * parsePlist checks the size and runs a PlistParser, where readTag fetches the next tag and
 * parseValue picks a reader by its name, recursing through parseDict and parseArray. The methods
 * share one cursor, and each leaves it just past what it consumed for the next to go on from. A
 * failure stores its message and returns false up to run(), which turns it into a ParseError.
 */
#include "engine/formats/plist.h"

#include <optional>
#include <unordered_set>

#include "engine/formats/number_text.h"
#include "engine/formats/utf8.h"

namespace eng {

// Scans in file order and returns a pointer into entries, which goes stale once that vector
// changes.
const PlistValue* PlistValue::find(std::string_view key) const {
  for (const PlistEntry& entry : entries)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

const char* plistTypeName(PlistValue::Type type) {
  switch (type) {
    case PlistValue::Type::Dict: return "dict";
    case PlistValue::Type::Array: return "array";
    case PlistValue::Type::String: return "string";
    case PlistValue::Type::Integer: return "integer";
    case PlistValue::Type::Real: return "real";
    case PlistValue::Type::Bool: return "bool";
  }
  return "?";
}

namespace {

// One start or end tag without its attributes; position is that of the '<', which is what errors
// point at.
struct Tag {
  std::string name;
  bool closing = false;
  bool selfClosing = false;
  TextPosition position;
};

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == ':' || c == '-' || c == '.';
}

// Handles one document per instance, since the cursor, the error and the value count are not
// reset. It holds only views of the bytes and the source name.
class PlistParser {
 public:
  PlistParser(std::string_view bytes, std::string_view source) : cursor_(bytes), source_(source) {}

  Parsed<PlistValue> run() {
    PlistValue root;
    if (parseDocument(root)) return root;
    return ParseError{error_};
  }

 private:
  bool fail(TextPosition at, std::string_view what) {
    // The first message wins, so a later call cannot hide where the trouble began.
    if (error_.empty()) error_ = errorAt(source_, at, what);
    return false;
  }

  bool skipPast(std::string_view end, std::string_view what) {
    // Taken before the cursor moves, so that an unterminated comment is reported where it opens.
    TextPosition start = cursor_.position();
    std::size_t found = cursor_.rest().find(end);
    if (found == std::string_view::npos) return fail(start, std::string("unterminated ") + std::string(what));
    cursor_.advance(found + end.size());
    return true;
  }

  // Whitespace, comments, the XML declaration and a DOCTYPE.
  bool skipMisc() {
    // Loops because these pieces may follow one another in any number and order; it ends at the
    // first thing that is none of them, the end of the text included.
    for (;;) {
      cursor_.skipSpaces();
      if (cursor_.startsWith("<?")) {
        if (!skipPast("?>", "processing instruction")) return false;
      } else if (cursor_.startsWith("<!--")) {
        if (!skipPast("-->", "comment")) return false;
      } else if (cursor_.startsWith("<!DOCTYPE")) {
        if (!skipPast(">", "DOCTYPE")) return false;
      } else {
        return true;
      }
    }
  }

  // Leaves the cursor after the '>' and accepts start, end and self-closing tags alike; the caller
  // decides which of them fits. Past the end peek() gives '\0', which is no name character, so the
  // scans below stop there.
  bool readTag(Tag& tag) {
    if (!skipMisc()) return false;
    tag = Tag{};
    tag.position = cursor_.position();
    if (cursor_.atEnd()) return fail(tag.position, "unexpected end of file, expected an element");
    if (cursor_.peek() != '<') return fail(tag.position, "expected an element, found text");
    cursor_.advance();
    if (cursor_.peek() == '/') {
      tag.closing = true;
      cursor_.advance();
    }
    std::size_t from = cursor_.offset();
    while (isNameChar(cursor_.peek())) cursor_.advance();
    tag.name = cursor_.slice(from);
    if (tag.name.empty()) return fail(tag.position, "expected an element name after '<'");
    for (;;) {
      cursor_.skipSpaces();
      char c = cursor_.peek();
      if (c == '>') {
        cursor_.advance();
        return true;
      }
      // A closing tag cannot close itself, so "</dict/>" falls through to the malformed tag error.
      if (c == '/' && cursor_.peek(1) == '>' && !tag.closing) {
        cursor_.advance(2);
        tag.selfClosing = true;
        return true;
      }
      // Closing tags take no attributes, so anything but '>' after their name fails.
      // skipAttribute() records no message itself; the cursor's place decides here which one
      // applies.
      if (tag.closing || !skipAttribute()) {
        return fail(cursor_.position(), cursor_.atEnd() ? "unexpected end of file inside <" + clipped(tag.name) + ">"
                                                        : "malformed tag <" + clipped(tag.name) + ">");
      }
    }
  }

  // name="value" or name='value'; the values carry nothing we use.
  bool skipAttribute() {
    std::size_t from = cursor_.offset();
    while (isNameChar(cursor_.peek())) cursor_.advance();
    if (cursor_.offset() == from) return false;
    cursor_.skipSpaces();
    if (cursor_.peek() != '=') return false;
    cursor_.advance();
    cursor_.skipSpaces();
    char quote = cursor_.peek();
    if (quote != '"' && quote != '\'') return false;
    cursor_.advance();
    std::size_t close = cursor_.rest().find(quote);
    if (close == std::string_view::npos) return false;
    // close counts from just after the opening quote, so one more byte steps over the closing one.
    // Searching for the quote lets a '>' inside the value pass without ending the tag.
    cursor_.advance(close + 1);
    return true;
  }

  // Character data up to the closing tag of `name`, entities decoded.
  bool readText(const Tag& open, std::string& out) {
    // "<string/>" has no closing tag to wait for and leaves the text empty.
    if (open.selfClosing) return true;
    while (!cursor_.atEnd() && cursor_.peek() != '<') {
      if (cursor_.peek() == '&') {
        if (!readEntity(out)) return false;
      } else {
        // Spaces and line breaks are kept as written; parseNumber() trims its own text.
        out += cursor_.peek();
        cursor_.advance();
      }
    }
    return expectClosing(open);
  }

  bool readEntity(std::string& out) {
    TextPosition at = cursor_.position();
    std::string_view rest = cursor_.rest();
    std::size_t semi = rest.find(';');
    // semi is counted from the '&', so at most 11 characters fit between the two. The limit keeps
    // a stray '&' from pairing with a semicolon far down the file.
    if (semi == std::string_view::npos || semi > 12) return fail(at, "'&' does not start an entity");
    std::string_view name = rest.substr(1, semi - 1);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (auto [entity, c] : kNamed) {
      if (name == entity) {
        out += c;
        cursor_.advance(semi + 1);
        return true;
      }
    }
    if (name.size() >= 2 && name[0] == '#') {
      std::optional<std::int64_t> cp;
      if (name[1] == 'x' || name[1] == 'X') {
        // A bad digit counts as 0 and clears good, so the value is dropped after the loop. At most
        // nine digits fit after "#x", which is 36 bits and cannot overflow the integer.
        std::int64_t value = 0;
        bool good = name.size() > 2;
        for (char c : name.substr(2)) {
          int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
          if (digit < 0) good = false;
          value = value * 16 + (digit < 0 ? 0 : digit);
        }
        if (good) cp = value;
      } else if (name[1] >= '0' && name[1] <= '9') {
        cp = integerFromText(name.substr(1));
      }
      // "&#65;" appends 'A', while "&#0;" and the surrogate "&#xD800;" drop to the error below.
      if (cp && *cp > 0 && isUnicodeScalar(char32_t(*cp))) {
        appendUtf8(out, char32_t(*cp));
        cursor_.advance(semi + 1);
        return true;
      }
    }
    return fail(at, "unknown entity " + quoteText("&" + std::string(name) + ";"));
  }

  // Also catches a child element where only text may stand: "<string><b>" fails with "expected
  // </string>, found <b>".
  bool expectClosing(const Tag& open) {
    Tag close;
    if (!readTag(close)) return false;
    if (!close.closing || close.name != open.name)
      return fail(close.position, "expected </" + clipped(open.name) + ">, found <" + (close.closing ? "/" : "") +
                                      clipped(close.name) + ">");
    return true;
  }

  bool parseDocument(PlistValue& root) {
    Tag tag;
    if (!readTag(tag)) return false;
    if (tag.closing || tag.name != "plist") return fail(tag.position, "expected <plist>");
    if (tag.selfClosing) return fail(tag.position, "empty <plist>");
    Tag valueTag;
    // The order follows the document: one value, the closing tag, then trailing spaces and
    // comments. A second value is refused by expectClosing().
    if (!readTag(valueTag) || !parseValue(valueTag, root, 0) || !expectClosing(tag) || !skipMisc())
      return false;
    if (!cursor_.atEnd()) return fail(cursor_.position(), "content after </plist>");
    return true;
  }

  // The caller has already read the tag; this consumes the rest of the element, through its
  // closing tag if it has one. depth is the number of containers around the value.
  bool parseValue(const Tag& tag, PlistValue& value, int depth) {
    value.position = tag.position;
    // Counts each container and each scalar, but not keys, before its content is read, so growth
    // stops at the limit and not after it.
    if (++valueCount_ > kMaxPlistValues) return fail(tag.position, "more than " + std::to_string(kMaxPlistValues) + " values");
    if (tag.closing) return fail(tag.position, "expected a value, found </" + clipped(tag.name) + ">");
    const std::string& n = tag.name;
    if (n == "dict" || n == "array") {
      // The root has depth 0, so 64 nested containers pass and the 65th is refused. This bounds
      // the recursion and with it the use of the call stack.
      if (depth >= kMaxPlistDepth) return fail(tag.position, "nesting deeper than " + std::to_string(kMaxPlistDepth));
      return n == "dict" ? parseDict(tag, value, depth) : parseArray(tag, value, depth);
    }
    if (n == "string") {
      value.type = PlistValue::Type::String;
      return readText(tag, value.text);
    }
    if (n == "integer" || n == "real") return parseNumber(tag, value);
    if (n == "true" || n == "false") {
      value.type = PlistValue::Type::Bool;
      value.boolean = n == "true";
      // Both "<true/>" and "<true></true>" are accepted.
      return tag.selfClosing || expectClosing(tag);
    }
    if (n == "date" || n == "data") return fail(tag.position, "<" + n + "> values are not supported");
    return fail(tag.position, "unknown element <" + clipped(n) + ">");
  }

  bool parseNumber(const Tag& tag, PlistValue& value) {
    std::string text;
    if (!readText(tag, text)) return false;
    // A view into text, trimmed because the number parsers refuse spaces: "<integer> 12
    // </integer>" gives 12. An empty element leaves nothing and fails as a bad number.
    std::string_view trimmed = text;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t' || trimmed.front() == '\n' ||
                                trimmed.front() == '\r'))
      trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t' || trimmed.back() == '\n' ||
                                trimmed.back() == '\r'))
      trimmed.remove_suffix(1);
    if (tag.name == "integer") {
      value.type = PlistValue::Type::Integer;
      auto parsed = integerFromText(trimmed);
      if (!parsed) return fail(tag.position, "bad integer " + quoteText(trimmed));
      value.integer = *parsed;
    } else {
      value.type = PlistValue::Type::Real;
      auto parsed = realFromText(trimmed);
      if (!parsed) return fail(tag.position, "bad real " + quoteText(trimmed));
      value.real = *parsed;
    }
    return true;
  }

  bool parseDict(const Tag& open, PlistValue& value, int depth) {
    value.type = PlistValue::Type::Dict;
    if (open.selfClosing) return true;
    // Finds duplicates without scanning the entries for each new key, which would grow
    // quadratically in a large dict.
    std::unordered_set<std::string> keys;
    for (;;) {
      Tag tag;
      if (!readTag(tag)) return false;
      if (tag.closing && tag.name == "dict") return true;
      if (tag.closing || tag.name != "key") return fail(tag.position, "expected <key> or </dict>, found <" +
                                                           std::string(tag.closing ? "/" : "") + clipped(tag.name) + ">");
      PlistEntry entry;
      if (!readText(tag, entry.key)) return false;
      if (!keys.insert(entry.key).second) return fail(tag.position, "duplicate key " + quoteText(entry.key));
      Tag valueTag;
      if (!readTag(valueTag)) return false;
      // Checked before parseValue(), which would refuse the tag as well but could not name the
      // key.
      if (valueTag.closing) return fail(valueTag.position, "key " + quoteText(entry.key) + " has no value");
      if (!parseValue(valueTag, entry.value, depth + 1)) return false;
      value.entries.push_back(std::move(entry));
    }
  }

  bool parseArray(const Tag& open, PlistValue& value, int depth) {
    value.type = PlistValue::Type::Array;
    if (open.selfClosing) return true;
    for (;;) {
      Tag tag;
      if (!readTag(tag)) return false;
      if (tag.closing && tag.name == "array") return true;
      // Any closing tag other than "</array>" goes on to parseValue(), which reports it.
      PlistValue item;
      if (!parseValue(tag, item, depth + 1)) return false;
      value.items.push_back(std::move(item));
    }
  }

  TextCursor cursor_;
  std::string_view source_;
  std::string error_;
  int valueCount_ = 0;
};

}  // namespace

Parsed<PlistValue> parsePlist(std::string_view bytes, std::string_view sourceName) {
  // Runs before any parsing, so the message has no line or column. The limit is 16777216 bytes,
  // and a file of exactly that size is still accepted.
  if (bytes.size() > kMaxFormatFileBytes)
    return ParseError{std::string(sourceName) + ": file larger than " + std::to_string(kMaxFormatFileBytes) + " bytes"};
  return PlistParser(bytes, sourceName).run();
}

}  // namespace eng

namespace eng {

std::string plistError(std::string_view source, const PlistValue& at, std::string_view keyPath,
                       std::string_view what) {
  std::string message(keyPath);
  message += ": ";
  message += what;
  return errorAt(source, at.position, message);
}

}  // namespace eng
