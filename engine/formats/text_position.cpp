/*
 * Moves the text cursor while keeping its line and column, and builds one-line error messages.
 * clipped() and quoteText() share escaped(), and errorAt() puts the source and position in front.
 */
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

// Cut by what is shown, not by what was read: an escaped byte takes four
// characters, so a line of them would otherwise pass the limit fourfold.
std::string escaped(std::string_view text, std::size_t limit, bool quotes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  bool cut = false;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    char piece[4];
    std::size_t size = 0;
    if (byte < 0x20 || byte == 0x7F) {
      piece[size++] = '\\';
      piece[size++] = 'x';
      piece[size++] = kHex[byte >> 4];
      piece[size++] = kHex[byte & 0xF];
    } else {
      if (quotes && (c == '"' || c == '\\')) piece[size++] = '\\';
      piece[size++] = c;
    }
    // Tested on the whole piece, so an escape is not split. With a limit of 60, fifteen control
    // bytes fit and the sixteenth causes the cut.
    if (out.size() + size > limit) {
      cut = true;
      break;
    }
    out.append(piece, size);
  }
  if (cut) {
    // Do not end inside a UTF-8 sequence.
    std::size_t lead = out.size();
    while (lead > 0 && (static_cast<unsigned char>(out[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
      const auto first = static_cast<unsigned char>(out[lead - 1]);
      const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
      // Drops the last sequence only if it is incomplete: E2 82 has two of its three bytes and
      // goes, a whole E2 82 AC stays.
      if (out.size() - (lead - 1) < length) out.resize(lead - 1);
    }
    out += "\u2026";
  }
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
