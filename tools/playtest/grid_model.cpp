/*
 * Copies the board into a flat grid and plays swaps on it, leaving the real board alone. Cells are
 * numbered row by row from the bottom, so index + width is the cell above. play drives a move:
 * detect finds runs and marks their pieces, setting off specials on the way; removeMarked empties
 * the marked cells and books targets and score; gravity drops and refills until nothing moves, and
 * detect looks again. `marked` means due for removal, `ignore` protects a special made in the
 * current pass.
 */
#include "tools/playtest/grid_model.h"

#include <algorithm>

#include "game/board/kl_game_layer.h"

namespace playtest {

namespace {

constexpr int kSpecialScore = 100;
constexpr int kStripeScore = 200;
constexpr int kCrossScore = 500;
constexpr int kColourScore = 800;
constexpr int kOpenHolesStage = 47;

}  // namespace

int MoveOutcome::piecesRemoved() const {
  int n = 0;
  for (int image = 0; image < 8; ++image) n += removed[image];
  return n;
}

GridModel GridModel::fromBoard(const KLGameLayer& board) {
  GridModel m;
  m.width_ = board.getBoardWidth();
  m.height_ = board.getBoardHeight();
  m.colours_ = board.getColourCount();
  m.stage_ = board.getStageNum();
  for (int i = 0; i < kTargetCount; ++i) {
    m.targets_[i] = board.getNeedToRemoveSprite(i);
    // Stays true when targets_ has run down to zero, so later removals of that image still score.
    m.isTarget_[i] = m.targets_[i] > 0;
  }
  m.kinds_.resize(m.cells());
  m.grid_.resize(m.cells());
  m.hBars_.assign(m.cells(), 0);
  m.vBars_.assign(m.cells(), 0);
  for (int r = 0; r < m.height_; ++r) {
    for (int c = 0; c < m.width_; ++c) {
      const int i = r * m.width_ + c;
      m.kinds_[i] = board.cellKindAt(r, c);
      if (const KLCrushSprite* p = board.pieceAt(r, c)) {
        Cell& cell = m.grid_[i];
        cell.image = static_cast<int8_t>(p->getImgIndex());
        cell.mode = p->getDisplayMode();
        cell.hits = static_cast<int8_t>(p->getBlockCount());
      }
      if (const KLCrushSprite* bar = board.hBarAt(r, c)) m.hBars_[i] = static_cast<int8_t>(bar->getBlockCount());
      if (const KLCrushSprite* bar = board.vBarAt(r, c)) m.vBars_[i] = static_cast<int8_t>(bar->getBlockCount());
    }
  }
  return m;
}

bool GridModel::targetsDone() const {
  return std::all_of(targets_.begin(), targets_.end(), [](int t) { return t <= 0; });
}

int GridModel::openTargetWork() const {
  int work = 0;
  for (int image = 0; image < kMeteorImage; ++image) work += std::max(targets_[image], 0);
  // Five pieces and two meteors still open give 5 + 3 * 2 = 11.
  return work + 3 * std::max(targets_[kMeteorImage], 0);
}

bool GridModel::hidden(int i) const { return kinds_[i] == CellKind::Hole || kinds_[i] == CellKind::Fixed; }

bool GridModel::stuck(int i) const {
  const DisplayMode m = grid_[i].mode;
  return m == DisplayMode::Block || m == DisplayMode::Lock || m == DisplayMode::BlackHole ||
         m == DisplayMode::Machine;
}

bool GridModel::movable(int i) const { return grid_[i].image >= 0 && !hidden(i) && !stuck(i); }

// No bar between two neighbouring cells.
bool GridModel::edgeOpen(int a, int b) const {
  const int lo = std::min(a, b), hi = std::max(a, b);
  // Cells one width apart are stacked and share the bar over the lower one; otherwise it is the
  // bar right of the left one. With width 9, cells 4 and 13 look at hBars_[4].
  return hi - lo == width_ ? hBars_[lo] == 0 : vBars_[lo] == 0;
}

// Gathers the pieces of one image through `start` along one line. The start comes first, then the
// cells to the left or below, then those to the right or above, each outwards, so back() is an end
// of the run but not always its highest index. A piece marked or made special in this pass ends
// the run.
void GridModel::run(int start, bool horizontal, Run& out) const {
  out.clear();
  if (hidden(start) || grid_[start].image < 0) return;
  out.push_back(start);
  const int image = grid_[start].image;
  const int r0 = start / width_, c0 = start % width_;
  for (int dir : {-1, 1}) {
    for (int k = 1;; ++k) {
      const int r = horizontal ? r0 : r0 + dir * k;
      const int c = horizontal ? c0 + dir * k : c0;
      if (r < 0 || r >= height_ || c < 0 || c >= width_) break;
      const int i = r * width_ + c;
      const Cell& cell = grid_[i];
      if (cell.image != image || cell.marked || cell.ignore || hidden(i)) break;
      out.push_back(i);
    }
  }
}

bool GridModel::makesRun(int a, int b) {
  std::swap(grid_[a], grid_[b]);
  Run runs[4];
  run(a, true, runs[0]);
  run(a, false, runs[1]);
  run(b, true, runs[2]);
  run(b, false, runs[3]);
  std::swap(grid_[a], grid_[b]);
  return std::any_of(std::begin(runs), std::end(runs), [](const Run& r) { return r.size() >= 3; });
}

std::vector<Swap> GridModel::legalSwaps() const {
  std::vector<Swap> out;
  GridModel probe = *this;  // tries each swap and swaps back
  for (int i = 0; i < cells(); ++i) {
    if (!movable(i)) continue;
    const int r = i / width_, c = i % width_;
    // Looking up and right alone meets each neighbouring pair once.
    const int up = r + 1 < height_ ? i + width_ : -1;
    const int right = c + 1 < width_ ? i + 1 : -1;
    for (int j : {up, right})
      if (j >= 0 && movable(j) && edgeOpen(i, j) && grid_[i].image != grid_[j].image && probe.makesRun(i, j))
        out.push_back({i, j});
  }
  return out;
}

MoveOutcome GridModel::play(const Swap& swap, PlayerRandom* refills) {
  MoveOutcome out;
  std::swap(grid_[swap.from], grid_[swap.to]);
  swapped_ = {swap.from, swap.to};
  combo_ = 1;
  while (detect(out)) {
    removeMarked(out);
    // Cascades have no dragged piece, so from the second pass on a run of four or more puts its
    // special at back().
    swapped_ = {-1, -1};
    if (!refills) break;
    while (gravity(*refills)) {
    }
  }
  swapped_ = {-1, -1};
  return out;
}

bool GridModel::detect(MoveOutcome& out) {
  for (Cell& cell : grid_) cell.ignore = false;
  bool found = false;
  Run h, v;
  for (int i = 0; i < cells(); ++i) {
    const Cell& cell = grid_[i];
    if (cell.image < 0 || cell.marked || cell.ignore || hidden(i)) continue;
    if (cell.mode == DisplayMode::Block || cell.mode == DisplayMode::BlackHole || cell.mode == DisplayMode::Machine)
      continue;
    run(i, true, h);
    run(i, false, v);
    const bool vertical = !(h.size() > v.size());
    const Run& main = vertical ? v : h;
    if (main.size() < 3) continue;
    // A run of locked pieces alone does nothing; one unlocked piece is enough to free the rest.
    if (std::all_of(main.begin(), main.end(), [&](int k) { return grid_[k].mode == DisplayMode::Lock; })) continue;
    // Counts runs, not passes: two runs in the first pass make it 3, and removeMarked then pays 20
    // * 3 for each target piece.
    ++combo_;
    handleRun(main, vertical, out);
    found = true;
  }
  return found;
}

void GridModel::handleRun(const Run& run, bool vertical, MoveOutcome& out) {
  const bool swappedIn = std::any_of(run.begin(), run.end(), [&](int k) { return isSwapped(k); });
  // The stripe clears across the run that made it: a column of four leaves a piece that clears its
  // row.
  const DisplayMode stripe = vertical ? DisplayMode::Horizontal : DisplayMode::Vertical;
  if (run.size() >= 5) {
    for (int k : run) {
      if (isSwapped(k)) {
        out.score += kColourScore;
        convert(k, DisplayMode::HolyLight, run, out);
      } else {
        mark(k, out);
      }
    }
    hitBars(run, vertical);
    if (!swappedIn) {
      out.score += kColourScore;
      convert(run.back(), DisplayMode::HolyLight, run, out);
    }
    return;
  }
  if (makeCross(run, out)) return;
  for (int k : run) {
    if (run.size() >= 4 && isSwapped(k)) {
      out.score += kStripeScore;
      convert(k, stripe, run, out);
    } else {
      mark(k, out);
    }
  }
  hitBars(run, vertical);
  if (run.size() == 4 && !swappedIn) {
    out.score += kStripeScore;
    convert(run.back(), stripe, run, out);
  }
}

bool GridModel::makeCross(const Run& run, MoveOutcome& out) {
  Run h, v;
  for (int e : run) {
    this->run(e, true, h);
    this->run(e, false, v);
    if (h.size() < 3 || v.size() < 3) continue;
    // A locked crossing makes no cross; handleRun goes on and treats the run as a plain line.
    if (grid_[e].mode == DisplayMode::Lock) return false;
    out.score += kCrossScore;
    convert(e, DisplayMode::Cross, h, out);
    for (const Run* line : {&h, &v})
      for (int k : *line)
        if (!grid_[k].ignore) mark(k, out);
    hitBars(h, true);
    hitBars(v, false);
    return true;
  }
  return false;
}

// The piece becomes special where it is plain; a piece already special goes off and the
// first plain piece of the run takes the conversion instead.
void GridModel::convert(int at, DisplayMode mode, const Run& run, MoveOutcome& out) {
  int target = at;
  if (grid_[at].mode != DisplayMode::Normal) {
    target = -1;
    for (int k : run)
      if (grid_[k].mode == DisplayMode::Normal && !grid_[k].ignore) {
        target = k;
        break;
      }
    // Goes off even when no plain piece is left to convert. Its blast may mark the target, which
    // is one reason the mark is cleared below.
    mark(at, out);
    if (target < 0) return;
  }
  Cell& cell = grid_[target];
  cell.mode = mode;
  cell.marked = false;
  // Keeps the new special on the board: mark skips it and run stops at it until the next detect.
  cell.ignore = true;
  ++out.specialsMade;
}

// Marks a piece for removal and sets off what it holds, calling itself for the specials a blast
// reaches. The flag is set before the switch, so two stripes that hit each other do not recurse
// for ever.
void GridModel::mark(int i, MoveOutcome& out) {
  Cell& cell = grid_[i];
  if (cell.image < 0 || hidden(i) || cell.marked || cell.ignore || cell.mode == DisplayMode::BlackHole) return;
  cell.marked = true;
  switch (cell.mode) {
    case DisplayMode::Vertical:
      out.score += kSpecialScore;
      markLine(i, true, out);
      break;
    case DisplayMode::Horizontal:
      out.score += kSpecialScore;
      markLine(i, false, out);
      break;
    case DisplayMode::Cross:
      out.score += kSpecialScore;
      markLine(i, true, out);
      markLine(i, false, out);
      break;
    case DisplayMode::HolyLight:
      out.score += kSpecialScore;
      for (int k = 0; k < cells(); ++k)
        if (grid_[k].image == cell.image && !grid_[k].marked) mark(k, out);
      break;
    case DisplayMode::Lock:
      out.score += kSpecialScore;
      cell.marked = false;
      cell.mode = DisplayMode::Normal;
      break;
    case DisplayMode::Block:
    case DisplayMode::Machine:
      out.score += kSpecialScore;
      // hitNeighbour decides whether a block goes; a machine stays on the board and loses charge.
      cell.marked = false;
      hitNeighbour(i, out);
      break;
    default: {
      const int r = i / width_, c = i % width_;
      if (r + 1 < height_) hitNeighbour(i + width_, out);
      if (r > 0) hitNeighbour(i - width_, out);
      if (c > 0) hitNeighbour(i - 1, out);
      if (c + 1 < width_) hitNeighbour(i + 1, out);
    }
  }
}

// Plain pieces are marked directly, so unlike those of a run they do not hit the meteors and
// machines beside them. The others go through mark, which lets specials in the line go off too.
void GridModel::markLine(int i, bool column, MoveOutcome& out) {
  const int r = i / width_, c = i % width_;
  const int n = column ? height_ : width_;
  for (int k = 0; k < n; ++k) {
    const int j = column ? k * width_ + c : r * width_ + k;
    if (j == i || grid_[j].image < 0) continue;
    if (grid_[j].mode != DisplayMode::Normal || hidden(j))
      mark(j, out);
    else
      grid_[j].marked = true;
  }
}

// A meteor block or machine takes one hit; anything else is left alone.
void GridModel::hitNeighbour(int i, MoveOutcome& out) {
  Cell& cell = grid_[i];
  if (cell.mode == DisplayMode::Block) {
    ++out.meteorHits;
    if (isTarget_[kMeteorImage] && targets_[kMeteorImage] > 0) ++out.targetGain;
    // A block with 3 hits goes to 2, then to 1, and is marked on the third hit.
    if (cell.hits >= 2)
      --cell.hits;
    else
      cell.marked = true;
  } else if (cell.mode == DisplayMode::Machine) {
    cell.hits = static_cast<int8_t>(std::max(cell.hits - 1, 0));
  }
}

void GridModel::hitBars(const Run& run, bool vertical) {
  std::vector<int8_t>& bars = vertical ? hBars_ : vBars_;
  // A bar at 2 drops to 1; at 1 it drops to 0 and edgeOpen lets swaps across again.
  for (int k : run)
    if (bars[k] > 0) bars[k] = static_cast<int8_t>(bars[k] >= 2 ? 1 : 0);
}

void GridModel::removeMarked(MoveOutcome& out) {
  for (Cell& cell : grid_) {
    if (!cell.marked || cell.image < 0) continue;
    const int image = cell.image;
    ++out.removed[image];
    if (image < kTargetCount && isTarget_[image]) {
      out.score += 20 * combo_;
      // Meteors are left out because hitNeighbour has already counted their hits.
      if (image != kMeteorImage && targets_[image] > 0) ++out.targetGain;
    }
    if (image < kTargetCount && targets_[image] > 0) --targets_[image];
    cell = Cell{};
  }
}

// One gravity pass: true while something fell, slid or dropped in.
bool GridModel::gravity(PlayerRandom& refills) {
  bool moved = false;
  for (int c = 0; c < width_; ++c) {
    // Counts the empty cells under the current piece since the last one that could not fall. With
    // rows 1 and 2 empty, the piece in row 3 drops to row 1 and the one in row 4 to row 2.
    int gap = 0;
    for (int r = 0; r < height_; ++r) {
      const int i = r * width_ + c;
      if (grid_[i].image < 0) {
        ++gap;
        continue;
      }
      if (gap == 0) continue;
      bool falls = !stuck(i) && kinds_[i] != CellKind::Fixed;
      // A piece in a hole cell falls when the cells above it are holes up to the top of the
      // column; kOpenHolesStage lifts that condition.
      if (falls && kinds_[i] == CellKind::Hole && stage_ != kOpenHolesStage) {
        bool above = true;
        for (int k = r + 1; k < height_; ++k) above = above && kinds_[k * width_ + c] == CellKind::Hole;
        falls = above;
      }
      if (falls) {
        std::swap(grid_[i], grid_[i - gap * width_]);
        moved = true;
        continue;
      }
      // A piece that stays is a floor for those above, so the count restarts. The empty cell
      // beneath it takes a piece diagonally from the blocker's row, right side first; the space
      // this leaves waits for a later column or pass.
      gap = 0;
      const int below = i - width_;
      if (r == 0 || grid_[below].image >= 0) continue;
      for (int side : {c + 1, c - 1}) {
        if (side < 0 || side >= width_) continue;
        const int s = r * width_ + side;
        if (grid_[s].image >= 0 && !hidden(s) && !stuck(s)) {
          std::swap(grid_[s], grid_[below]);
          moved = true;
          break;
        }
      }
    }
    // The cells still counted are at the top: height 9 and gap 2 refill rows 7 and 8.
    for (int r = height_ - gap; r < height_; ++r) {
      Cell& cell = grid_[r * width_ + c];
      cell = Cell{};
      cell.image = static_cast<int8_t>(refills.below(colours_));
      moved = true;
    }
  }
  return moved;
}

}  // namespace playtest
