#pragma once
// Breaking a text into lines that fit a width. Latin text breaks between
// words, the spaces at a break dropped; Chinese, Japanese and Korean text
// breaks between any two characters, except before a closing mark (，。！？
// and the like) or after an opening one (（“ and the like). A word wider
// than the whole width is cut between characters. Line breaks in the text
// are kept.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

// `width` measures a piece of the text (in any unit, the same as maxWidth).
using TextMeasure = std::function<float(std::string_view)>;

std::vector<std::string> breakLines(std::string_view text, float maxWidth, const TextMeasure& width);

}  // namespace eng::ui
