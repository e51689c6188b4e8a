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

std::string errorAt(std::string_view source, TextPosition at, std::string_view what) {
  std::string message(source);
  message += ':' + std::to_string(at.line) + ':' + std::to_string(at.column) + ": ";
  message += what;
  return message;
}

}  // namespace eng
