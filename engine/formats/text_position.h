#pragma once
// Line and column (both from 1) of a byte in a text, for error messages.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

struct TextPosition {
  int line = 1;
  int column = 1;
};

// Walks a text byte by byte and keeps the line and column of the next byte.
// Columns count bytes, which is what editors show for the ASCII our formats
// use for their syntax.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return offset_ >= text_.size(); }
  char peek(std::size_t ahead = 0) const {
    return offset_ + ahead < text_.size() ? text_[offset_ + ahead] : '\0';
  }
  bool startsWith(std::string_view s) const { return text_.substr(offset_).starts_with(s); }
  void advance(std::size_t count = 1);
  void skipSpaces();  // space, tab, CR, LF

  std::size_t offset() const { return offset_; }
  TextPosition position() const { return position_; }
  std::string_view rest() const { return text_.substr(offset_); }
  std::string_view slice(std::size_t from) const { return text_.substr(from, offset_ - from); }

 private:
  std::string_view text_;
  std::size_t offset_ = 0;
  TextPosition position_;
};

// Text from a file, made safe to show inside a one-line message: control
// bytes escaped, cut to at most `limit` bytes shown (at a UTF-8 boundary)
// with "…".
std::string clipped(std::string_view text, std::size_t limit = 60);
// clipped() in double quotes, inner quotes and backslashes escaped.
std::string quoteText(std::string_view text);

// "source:line:column: what"
std::string errorAt(std::string_view source, TextPosition at, std::string_view what);

}  // namespace eng
