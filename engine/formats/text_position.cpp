#include "engine/formats/text_position.h"

namespace eng {

void TextCursor::advance(std::size_t count) {
  for (; count > 0 && offset_ < text_.size(); --count) {
    if (text_[offset_++] == '\n') {
      ++position_.line;
      position_.column = 1;
    } else {
      ++position_.column;
    }
  }
}

void TextCursor::skipSpaces() {
  while (!atEnd()) {
    char c = peek();
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return;
    advance();
  }
}

namespace {

std::string escaped(std::string_view text, std::size_t limit, bool quotes) {
  bool cut = text.size() > limit;
  if (cut) {
    text = text.substr(0, limit);
    // Do not end inside a UTF-8 sequence.
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    if (end > 0 && static_cast<unsigned char>(text[end - 1]) >= 0xC0) text = text.substr(0, end - 1);
  }
  std::string out;
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      if (quotes && (c == '"' || c == '\\')) out += '\\';
      out += c;
    }
  }
  if (cut) out += "\u2026";
  return out;
}

}  // namespace

std::string clipped(std::string_view text, std::size_t limit) { return escaped(text, limit, false); }

std::string quoteText(std::string_view text) { return "\"" + escaped(text, 60, true) + "\""; }

std::string errorAt(std::string_view source, TextPosition at, std::string_view what) {
  std::string message(source);
  message += ':' + std::to_string(at.line) + ':' + std::to_string(at.column) + ": ";
  message += what;
  return message;
}

}  // namespace eng
