/*
 * Reads the text form of a bitmap font into FontData and stops at the first problem, reporting its
 * place. parseBitmapFont builds a FontReader for one run: readAll() cuts the bytes into lines,
 * split() turns each into a tag with raw key=value views, and readLine() hands it to the reader
 * for that tag. The readers share font_ and error_, and a false return ends the read. A "common"
 * line must precede "page" and "char" lines, because it sets the page count and size they are
 * checked against. finish() makes the checks that need the whole file.
 */
#include "engine/formats/bitmap_font.h"

#include <optional>

#include "engine/formats/number_text.h"
#include "engine/formats/text_position.h"

namespace eng {
namespace {

struct Pair {
  std::string_view key;
  std::string_view value;
  TextPosition position;
};

// The tag and pairs are views into the input bytes, so a Line must not outlive them. A blank line
// has an empty tag.
struct Line {
  std::string_view tag;
  TextPosition position;
  std::vector<Pair> pairs;
};

// '\r' counts as blank so that files with CRLF line ends leave no stray character on the last
// unquoted value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

constexpr std::int64_t kMaxFontNumber = 1 << 20;

class FontReader {
 public:
  FontReader(std::string_view bytes, std::string_view source) : bytes_(bytes), source_(source) {}

  Parsed<FontData> run() {
    // finish() is skipped when readAll() fails, so the earlier error is the one returned.
    if (!readAll() || !finish()) return ParseError{error_};
    return std::move(font_);
  }

 private:
  bool fail(TextPosition at, std::string_view what) {
    error_ = errorAt(source_, at, what);
    return false;
  }
  bool failFile(std::string_view what) {
    error_ = std::string(source_) + ": " + std::string(what);
    return false;
  }

  // One line into tag and pairs; `at` is the position of its first byte.
  bool split(std::string_view text, TextPosition at, Line& line) {
    std::size_t i = 0;
    auto position = [&](std::size_t offset) { return TextPosition{at.line, at.column + int(offset)}; };
    auto skipBlanks = [&] {
      while (i < text.size() && isBlank(text[i])) ++i;
    };
    skipBlanks();
    std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    line.tag = text.substr(start, i - start);
    line.position = position(start);
    for (skipBlanks(); i < text.size(); skipBlanks()) {
      Pair pair;
      pair.position = position(i);
      std::size_t keyStart = i;
      while (i < text.size() && text[i] != '=' && !isBlank(text[i])) ++i;
      pair.key = text.substr(keyStart, i - keyStart);
      // The key must touch its '=': "x =5" stops at the blank and is refused at the x.
      if (i >= text.size() || text[i] != '=') return fail(pair.position, "expected key=value");
      ++i;
      // Quotes let a value hold blanks, as in face="My Font". There are no escapes: the next quote
      // on the line ends the value.
      if (i < text.size() && text[i] == '"') {
        std::size_t close = text.find('"', i + 1);
        if (close == std::string_view::npos) return fail(position(i), "unterminated quoted value");
        pair.value = text.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        std::size_t valueStart = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        pair.value = text.substr(valueStart, i - valueStart);
      }
      line.pairs.push_back(pair);
    }
    return true;
  }

  // With a repeated key the first pair wins. The result points into line.pairs and holds only
  // while that vector is unchanged.
  const Pair* find(const Line& line, std::string_view key) {
    for (const Pair& pair : line.pairs)
      if (pair.key == key) return &pair;
    return nullptr;
  }

  // An integer key; absent keys keep `out` unless required.
  bool number(const Line& line, std::string_view key, int& out, bool required, std::int64_t low = -kMaxFontNumber,
              std::int64_t high = kMaxFontNumber) {
    const Pair* pair = find(line, key);
    if (!pair) {
      if (!required) return true;
      return fail(line.position, "\"" + std::string(line.tag) + "\" line lacks " + std::string(key) + "=");
    }
    auto value = integerFromText(pair->value);
    if (!value) return fail(pair->position, std::string(key) + " is not an integer: " + quoteText(pair->value));
    // The range is tested on the wide integer, before the narrowing to int below.
    if (*value < low || *value > high)
      return fail(pair->position, std::string(key) + " must be " + std::to_string(low) + " … " + std::to_string(high));
    out = int(*value);
    return true;
  }

  bool readCommon(const Line& line) {
    // A second "common" would wipe the page names read so far through the assign() below.
    if (hasCommon_) return fail(line.position, "second \"common\" line");
    hasCommon_ = true;
    commonPosition_ = line.position;
    int pages = 0;
    if (!number(line, "lineHeight", font_.lineHeight, true, 0) || !number(line, "base", font_.base, true) ||
        !number(line, "scaleW", font_.scaleW, true, 1, kMaxFontPageSize) ||
        !number(line, "scaleH", font_.scaleH, true, 1, kMaxFontPageSize) ||
        !number(line, "pages", pages, true, 1, kMaxFontPages))
      return false;
    // An empty name marks a page not yet given. readPage() and finish() both test for it, which is
    // why an empty file= is refused.
    font_.pages.assign(pages, std::string());
    return true;
  }

  bool readPage(const Line& line) {
    if (!hasCommon_) return fail(line.position, "\"page\" before \"common\"");
    int id = 0;
    // With 3 pages the accepted ids are 0 … 2, so the id can index font_.pages directly.
    if (!number(line, "id", id, true, 0, int(font_.pages.size()) - 1)) return false;
    const Pair* file = find(line, "file");
    if (!file || file->value.empty()) return fail(line.position, "\"page\" line lacks file=");
    if (!font_.pages[id].empty()) return fail(line.position, "page " + std::to_string(id) + " given twice");
    font_.pages[id] = file->value;
    return true;
  }

  bool readChar(const Line& line) {
    if (!hasCommon_) return fail(line.position, "\"char\" before \"common\"");
    FontGlyph g;
    int id = 0;
    if (!number(line, "id", id, true, 0, 0x10FFFF) || !number(line, "x", g.x, true, 0, font_.scaleW) ||
        !number(line, "y", g.y, true, 0, font_.scaleH) || !number(line, "width", g.width, true, 0, font_.scaleW) ||
        !number(line, "height", g.height, true, 0, font_.scaleH) || !number(line, "xoffset", g.xOffset, false) ||
        !number(line, "yoffset", g.yOffset, false) || !number(line, "xadvance", g.xAdvance, true) ||
        !number(line, "page", g.page, false, 0, int(font_.pages.size()) - 1))
      return false;
    // Each term is already at most the page size, so the sums cannot overflow. A glyph may touch
    // the edge: with scaleW 256, x=250 and width=6 pass, width=7 fails.
    if (g.x + g.width > font_.scaleW || g.y + g.height > font_.scaleH)
      return fail(line.position, "char " + std::to_string(id) + " lies outside the page");
    g.id = char32_t(id);
    if (!font_.glyphs.emplace(g.id, g).second) return fail(line.position, "char " + std::to_string(id) + " given twice");
    return true;
  }

  bool readKerning(const Line& line) {
    int first = 0, second = 0, amount = 0;
    if (!number(line, "first", first, true, 0, 0x10FFFF) || !number(line, "second", second, true, 0, 0x10FFFF) ||
        !number(line, "amount", amount, true))
      return false;
    // A repeated pair replaces the earlier amount, whereas a repeated char or page is an error.
    font_.kernings[{char32_t(first), char32_t(second)}] = amount;
    return true;
  }

  bool readLine(const Line& line) {
    if (line.tag == "info") {
      if (const Pair* face = find(line, "face")) font_.face = face->value;
      return number(line, "size", font_.size, false);
    }
    if (line.tag == "common") return readCommon(line);
    if (line.tag == "page") return readPage(line);
    if (line.tag == "char") return readChar(line);
    if (line.tag == "kerning") return readKerning(line);
    if (line.tag == "chars" || line.tag == "kernings") return true;  // counts only
    // Unknown tags are refused, but unknown keys on a known line pass, since nothing looks them
    // up.
    return fail(line.position, "unknown line " + quoteText(line.tag));
  }

  bool readAll() {
    if (bytes_.size() > kMaxFormatFileBytes)
      return failFile("file larger than " + std::to_string(kMaxFormatFileBytes) + " bytes");
    TextPosition at;
    std::size_t start = 0;
    // A newline at the end of the file leaves start equal to the size, so no extra line is read.
    // Empty input skips the loop and fails in finish() for want of "common".
    while (start < bytes_.size()) {
      std::size_t end = bytes_.find('\n', start);
      if (end == std::string_view::npos) end = bytes_.size();
      Line line;
      if (!split(bytes_.substr(start, end - start), at, line)) return false;
      if (!line.tag.empty() && !readLine(line)) return false;
      start = end + 1;
      ++at.line;
    }
    return true;
  }

  bool finish() {
    if (!hasCommon_) return failFile("no \"common\" line");
    // A missing page has no line of its own to point at, so the error names the "common" line that
    // promised it.
    for (std::size_t id = 0; id < font_.pages.size(); ++id)
      if (font_.pages[id].empty()) return fail(commonPosition_, "page " + std::to_string(id) + " has no file");
    return true;
  }

  std::string_view bytes_;
  std::string_view source_;
  std::string error_;
  FontData font_;
  bool hasCommon_ = false;
  TextPosition commonPosition_;
};

}  // namespace

Parsed<FontData> parseBitmapFont(std::string_view bytes, std::string_view sourceName) {
  return FontReader(bytes, sourceName).run();
}

}  // namespace eng
