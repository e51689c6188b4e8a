/*
 * Draws the level report's charts as PNG pictures from per-stage summaries. A draw function scans
 * the summaries for the top of its value range where that isn't fixed, then builds a Plot, whose
 * constructor paints the background, grid, axis labels and door lines. Guides, legends and the
 * marks of the stages follow in call order, later ones covering earlier ones, and save() writes
 * the picture out. Stage numbers and values become pixels through xAt and yAt, so the marks share
 * the grid's scale.
 */
#include "tools/level-report/charts.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "game/data/game_constants.h"

namespace level_report {

namespace {

struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0.15, 0.15, 0.2};
constexpr Colour kGrid{0.88, 0.88, 0.9};
constexpr Colour kMoveStage{0.20, 0.45, 0.80};
constexpr Colour kTimedStage{0.90, 0.50, 0.10};
constexpr Colour kGuide{0.80, 0.20, 0.25};
// Indexed by star count, 0 to 3.
constexpr Colour kStarColours[4] = {{0.85, 0.85, 0.87}, {0.95, 0.80, 0.45}, {0.95, 0.65, 0.15}, {0.80, 0.40, 0.05}};

// A chart area: stages along x, a value range along y.
class Plot {
 public:
  // yMax must be above zero, since yAt divides by it. yFormat takes one double. labelScale changes
  // only the printed labels: with 100, the grid line at 0.25 reads 25%.
  Plot(const std::vector<StageSummary>& stages, ChartSize size, const char* title, double yMax, const char* yFormat,
       double labelScale = 1)
      : stages_(stages), size_(size), yMax_(yMax) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height);
    cr_ = cairo_create(surface_);
    set({1, 1, 1});
    cairo_paint(cr_);
    cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, 11);
    set(kInk);
    cairo_move_to(cr_, kLeft, 16);
    cairo_show_text(cr_, title);
    for (int k = 0; k <= 4; ++k) {
      const double v = yMax * k / 4, y = yAt(v);
      set(kGrid);
      line(kLeft, y, size.width - kRight, y, 1);
      set(kInk);
      char label[32];
      std::snprintf(label, sizeof label, yFormat, v * labelScale);
      text(label, kLeft - 6, y + 4, 1.0);
    }
    // Taking the ends as lowest and highest relies on the stages being in ascending order. An
    // empty list still gets a valid range of 1 to 1.
    const int first = stages.empty() ? 1 : stages.front().stage, last = stages.empty() ? 1 : stages.back().stage;
    // Thins the labels so they don't collide: stages 1 to 120 span 119, so the step is 10 and the
    // labels are 1, 10, 20 and on to 120.
    const int step = last - first > 60 ? 10 : last - first > 20 ? 5 : 1;
    for (const StageSummary& s : stages)
      if (s.stage % step == 0 || s.stage == first) text(std::to_string(s.stage).c_str(), xAt(s.stage), size.height - 8, 0.5);
    for (int door : kMagicDoorStages) {
      if (door < first || door > last) continue;
      set({0.55, 0.35, 0.75});
      // Half a slot past a stage's centre is the border with the next stage.
      const double x = xAt(door) + slot() / 2;
      dashed(x, kTop, x, yAt(0));
    }
  }
  ~Plot() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  double xAt(int stage) const {
    const int i = index(stage);
    return kLeft + slot() * (i + 0.5);
  }
  // Width of one stage's column: 120 stages on a 960 pixel chart get (960 - 44 - 40) / 120 = 7.3
  // pixels. The lower bound of 1 avoids dividing by zero for an empty list.
  double slot() const { return (size_.width - kLeft - kRight) / std::max<double>(stages_.size(), 1); }
  // Pixel y grows downwards, hence the 1 minus. At height 320, zero lands on 298 and yMax on 26;
  // values outside the range are held at the edges.
  double yAt(double v) const { return kTop + (size_.height - kTop - kBottom) * (1 - std::clamp(v / yMax_, 0.0, 1.0)); }

  void set(Colour c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
  void line(double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }
  void dashed(double x0, double y0, double x1, double y1) {
    const double dash[] = {4, 3};
    cairo_set_dash(cr_, dash, 2, 0);
    line(x0, y0, x1, y1, 1);
    // The dash pattern stays in the cairo context, so without this reset later solid lines would
    // be dashed too.
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
  void guide(double v, const char* label) {
    set(kGuide);
    dashed(kLeft, yAt(v), size_.width - kRight, yAt(v));
    text(label, size_.width - kRight + 4, yAt(v) + 4, 0);
  }
  // cairo_arc connects to a current point if there is one, and text() leaves one behind. The
  // callers draw a whisker first, whose stroke clears the path.
  void dot(int stage, double v, Colour c, double radius = 2.5) {
    set(c);
    cairo_arc(cr_, xAt(stage), yAt(v), radius, 0, 6.2832);
    cairo_fill(cr_);
  }
  void bar(int stage, double v0, double v1, Colour c) {
    set(c);
    const double w = std::max(slot() * 0.8, 1.0);
    // v1 is the upper value, so it gives the rectangle's top edge and the height comes out
    // positive.
    cairo_rectangle(cr_, xAt(stage) - w / 2, yAt(v1), w, yAt(v0) - yAt(v1));
    cairo_fill(cr_);
  }
  void whisker(int stage, double v0, double v1, Colour c) {
    set(c);
    line(xAt(stage), yAt(v0), xAt(stage), yAt(v1), std::clamp(slot() * 0.25, 1.0, 3.0));
  }
  // anchor is the share of the text's width placed left of x: 0 starts at x, 0.5 centres on it, 1
  // ends there.
  void text(const char* s, double x, double y, double anchor) {
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s, &e);
    cairo_move_to(cr_, x - e.x_advance * anchor, y);
    cairo_show_text(cr_, s);
  }
  void legend(int slotIndex, Colour c, const char* label) {
    // Entries run from right to left, 150 pixels apart: on a 960 pixel chart slot 0 starts at 770
    // and slot 1 at 620.
    const double x = size_.width - kRight - 150 * (slotIndex + 1);
    set(c);
    cairo_rectangle(cr_, x, 7, 10, 10);
    cairo_fill(cr_);
    set(kInk);
    text(label, x + 14, 16, 0);
  }
  bool save(const std::string& path) { return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS; }

 private:
  static constexpr double kLeft = 44, kRight = 40, kTop = 26, kBottom = 22;
  // Columns follow the position in the list, not the stage number, so 1-10,39 gives eleven equal
  // columns with 39 right after 10.
  int index(int stage) const {
    for (std::size_t i = 0; i < stages_.size(); ++i)
      if (stages_[i].stage == stage) return static_cast<int>(i);
    return 0;
  }
  // Held by reference, so the caller's list must outlive the plot.
  const std::vector<StageSummary>& stages_;
  ChartSize size_;
  double yMax_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

Colour stageColour(const StageSummary& s) { return s.timed ? kTimedStage : kMoveStage; }

}  // namespace

bool drawWinRateChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size) {
  Plot plot(stages, size, "Win rate per stage (95% interval)", 1.0, "%.0f%%", 100);
  plot.guide(0.05, "5%");
  plot.guide(0.97, "97%");
  plot.legend(0, kMoveStage, "move stages");
  plot.legend(1, kTimedStage, "timed stages");
  for (const StageSummary& s : stages) {
    plot.whisker(s.stage, s.winInterval.low, s.winInterval.high, {0.6, 0.6, 0.65});
    plot.dot(s.stage, s.winRate, stageColour(s));
  }
  return plot.save(path);
}

bool drawMovesLeftChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size) {
  double top = 5;
  // Both kinds of stage share one axis, so seconds are divided by 3 here and again for the bars.
  // The axis reaches at least 5 and is rounded up to a multiple of 5: 12.4 becomes 15.
  for (const StageSummary& s : stages) top = std::max({top, s.meanMovesLeft, s.meanSecondsLeft / 3});
  Plot plot(stages, size, "Moves left on wins (timed stages: seconds left / 3)", std::ceil(top / 5) * 5, "%.0f");
  plot.legend(0, kMoveStage, "moves left");
  plot.legend(1, kTimedStage, "seconds left / 3");
  for (const StageSummary& s : stages)
    if (s.wins > 0) plot.bar(s.stage, 0, s.timed ? s.meanSecondsLeft / 3 : s.meanMovesLeft, stageColour(s));
  return plot.save(path);
}

bool drawScoreChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size) {
  double top = 1.5;
  // A stage without a three-star score plots at 0 instead of dividing by zero.
  auto share = [](const StageSummary& s, double v) { return s.stageScore > 0 ? v / s.stageScore : 0; };
  for (const StageSummary& s : stages) top = std::max(top, share(s, s.scoreQ3));
  // Rounds up to the next half: a top of 1.7 gives ceil(3.4) / 2 = 2.
  Plot plot(stages, size, "Score / three-star score: quartiles and median", std::ceil(top * 2) / 2, "%.1f");
  plot.guide(1.0, "3*");
  plot.guide(2.0 / 3, "2*");
  plot.guide(1.0 / 3, "1*");
  for (const StageSummary& s : stages) {
    plot.whisker(s.stage, share(s, s.scoreQ1), share(s, s.scoreQ3), {0.6, 0.6, 0.65});
    plot.dot(s.stage, share(s, s.scoreMedian), stageColour(s));
  }
  return plot.save(path);
}

bool drawStarsChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size) {
  Plot plot(stages, size, "Stars per play (losses count 0)", 1.0, "%.2f");
  for (int k = 3; k >= 0; --k) plot.legend(3 - k, kStarColours[k], (std::to_string(k) + " stars").c_str());
  for (const StageSummary& s : stages) {
    double base = 0;
    // Stacks from three stars at the bottom to none at the top. Ten plays with counts 4, 3, 2, 1
    // for 0 to 3 stars give borders at 0.1, 0.3, 0.6 and 1.
    for (int k = 3; k >= 0; --k) {
      const double part = s.plays ? double(s.stars[k]) / s.plays : 0;
      plot.bar(s.stage, base, base + part, kStarColours[k]);
      base += part;
    }
  }
  return plot.save(path);
}

bool drawReshuffleChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size) {
  double top = 0.2;
  for (const StageSummary& s : stages) top = std::max(top, s.reshuffleShare);
  // Rounds up to the next tenth, so 0.23 gives 0.3; the starting value keeps the axis at 0.2 or
  // more.
  Plot plot(stages, size, "Share of plays with a reshuffle", std::ceil(top * 10) / 10, "%.1f");
  for (const StageSummary& s : stages) plot.bar(s.stage, 0, s.reshuffleShare, stageColour(s));
  return plot.save(path);
}

}  // namespace level_report
