#include "engine/ui/line_breaking.h"

#include <algorithm>

namespace eng::ui {

namespace {

struct Glyph {
  char32_t cp;
  std::size_t begin, end;  // bytes of the text
};

// Code points with their bytes; a malformed byte stands alone.
std::vector<Glyph> decode(std::string_view s) {
  std::vector<Glyph> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    char32_t cp = n == 1 ? lead : lead & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xc0) != 0x80) {
        n = 1;
        cp = lead;
        break;
      }
      cp = cp << 6 | (c & 0x3f);
    }
    out.push_back({cp, i, i + n});
    i += n;
  }
  return out;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Characters of scripts written without spaces between words.
bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x11ff) || (c >= 0x2e80 && c <= 0xa4cf) || (c >= 0xac00 && c <= 0xd7a3) ||
         (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
         (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x20000 && c <= 0x3fffd);
}

constexpr std::u32string_view kClosing = U"，。！？：；、）」』】》〉〕］｝”’…·～,.!?:;)]}%";
constexpr std::u32string_view kOpening = U"（「『【《〈〔［｛“‘([{";

bool isClosing(char32_t c) { return kClosing.find(c) != std::u32string_view::npos; }
bool isOpening(char32_t c) { return kOpening.find(c) != std::u32string_view::npos; }

// May a line end before glyph `after` (the glyph before it being `before`)?
bool canBreakBetween(char32_t before, char32_t after) {
  if (isSpace(after)) return false;  // the break comes after the spaces
  if (isSpace(before)) return true;
  if (isClosing(after) || isOpening(before)) return false;
  return isWide(before) || isWide(after);
}

void breakParagraph(std::string_view text, float maxWidth, const TextMeasure& width, std::vector<std::string>& lines) {
  const std::vector<Glyph> g = decode(text);
  const std::size_t n = g.size();
  std::vector<std::size_t> breaks;  // glyph indices a line may end before, the last n
  for (std::size_t p = 1; p < n; ++p)
    if (canBreakBetween(g[p - 1].cp, g[p].cp)) breaks.push_back(p);
  breaks.push_back(n);

  // Glyphs [from, to) as text, without the spaces at the end.
  auto piece = [&](std::size_t from, std::size_t to) {
    while (to > from && isSpace(g[to - 1].cp)) --to;
    return to == from ? std::string_view() : text.substr(g[from].begin, g[to - 1].end - g[from].begin);
  };
  std::size_t start = 0;
  // Widths grow with the line, so the first end of [lo, hi) that does not fit
  // is found by halving: a long text costs few measures.
  auto firstTooWide = [&](std::size_t lo, std::size_t hi, auto endAt) {
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (width(piece(start, endAt(mid))) <= maxWidth)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  };

  do {
    const std::size_t first = std::upper_bound(breaks.begin(), breaks.end(), start) - breaks.begin();
    const std::size_t k = firstTooWide(first, breaks.size(), [&](std::size_t i) { return breaks[i]; });
    std::size_t end = start;
    if (k > first)
      end = breaks[k - 1];
    else if (start < n)  // one word wider than the line: cut it between characters
      end = std::max(start + 1, firstTooWide(start + 1, n + 1, [](std::size_t i) { return i; }) - 1);
    lines.emplace_back(piece(start, end));
    start = end;
    while (start < n && isSpace(g[start].cp)) ++start;
  } while (start < n);
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth, const TextMeasure& width) {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t end = std::min(text.find('\n', from), text.size());
    breakParagraph(text.substr(from, end - from), maxWidth, width, lines);
    from = end + 1;
  }
  return lines;
}

}  // namespace eng::ui
