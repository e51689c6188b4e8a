#include "engine/formats/brace_numbers.h"

#include <string>
#include <vector>

#include "engine/formats/number_text.h"

namespace eng {
namespace {

// Splits text into its bracket skeleton (numbers shown as 'n') and the
// numbers, so that each form is checked by comparing skeletons.
bool readShape(std::string_view text, std::string_view expected, std::vector<float>& numbers) {
  std::string shape;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '{' || c == '}' || c == ',') {
      shape += c;
      ++i;
    } else {
      std::size_t end = text.find_first_of("{}, \t", i);
      if (end == std::string_view::npos) end = text.size();
      auto number = floatFromText(text.substr(i, end - i));
      if (!number) return false;
      numbers.push_back(*number);
      shape += 'n';
      i = end;
    }
    if (shape.size() > expected.size()) return false;
  }
  return shape == expected;
}

}  // namespace

std::optional<Point2F> pointFromBraces(std::string_view text) {
  std::vector<float> n;
  if (!readShape(text, "{n,n}", n)) return std::nullopt;
  return Point2F{n[0], n[1]};
}

std::optional<Rect2F> rectFromBraces(std::string_view text) {
  std::vector<float> n;
  if (!readShape(text, "{{n,n},{n,n}}", n)) return std::nullopt;
  return Rect2F{n[0], n[1], n[2], n[3]};
}

}  // namespace eng
