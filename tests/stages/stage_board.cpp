/*
 * Plays moves on a grid of piece pointers stored row by row at index r * w_ + c, with row 0 at the
 * bottom, so falling means moving to a lower row. settle drives the cycle: detect marks the pieces
 * of runs and turns some into special ones, settle empties the marked cells, and gravity closes
 * the gaps and refills from the top, until a pass finds nothing more. The marked and ignore flags
 * on the pieces carry the state between these steps, and cells are emptied only after a whole
 * detection pass.
 */
#include "tests/stages/stage_board.h"

#include <algorithm>

#include "game/board/stage_tables.h"

namespace stage_test {

namespace {
bool isSpecial(Mode m)
{
    return m == Mode::Horizontal || m == Mode::Vertical || m == Mode::Cross || m == Mode::HolyLight;
}
// detect and anyRun do not start runs from these, and gravity neither drops nor slides them. A
// locked piece is not among them, since it can still match by its image.
bool isObstacle(Mode m)
{
    return m == Mode::Block || m == Mode::BlackHole || m == Mode::Machine;
}
bool contains(const std::vector<Piece*>& v, const Piece* p)
{
    return std::find(v.begin(), v.end(), p) != v.end();
}
}  // namespace

// The sizes of kinds_ and grid_ rely on w_ and h_ being declared before them in the class, because
// members are initialised in that order. Each cell array must hold at least w_ * h_ values.
StageBoard::StageBoard(int stage, const int* row, const int* kinds, const int* hBars,
                       const int* vBars, const int* pieces)
    : stage_(stage), w_(row[WidthField]), h_(row[HeightField]), kinds_(kinds, kinds + w_ * h_),
      grid_(w_ * h_, nullptr)
{
    for (int i = 0; i < w_ * h_; ++i) {
        // A bar takes two hits to clear: barHits brings 2 down to 1, then 1 down to 0.
        hBars_.push_back(hBars[i] ? 2 : 0);
        vBars_.push_back(vBars[i] ? 2 : 0);
        const auto kind = static_cast<CellKind>(kinds[i]);
        // The cell stays null until gravity drops, slides or creates a piece in it.
        if (kind == CellKind::EmptyStart) continue;
        // A negative entry has no preset colour, so the piece gets a number of its own, from 1000
        // up.
        Piece* p = newPiece(pieces[i] >= 0 ? pieces[i] : nextUnknown_++);
        // Assigning the whole piece replaces the image chosen above. A locked piece below changes
        // only its mode, so it keeps its image and can take part in runs.
        if (kind == CellKind::Meteor) *p = {kMeteorImage, Mode::Block, 3};
        if (kind == CellKind::Locked) p->mode = Mode::Lock;
        if (kind == CellKind::BlackHole) *p = {9, Mode::BlackHole, 3};
        if (kind == CellKind::Machine) *p = {10, Mode::Machine, 3};
        grid_[i] = p;
    }
}

Piece* StageBoard::newPiece(int image)
{
    // Growing a deque at its end leaves the addresses of its elements valid, and nothing is erased
    // from the pool. Pointers in grid_ and in the result of settle therefore hold as long as the
    // board lives, even for pieces already removed.
    pool_.push_back(Piece{image});
    return &pool_.back();
}

Cell StageBoard::cellOf(const Piece* p) const
{
    // The piece must be on the grid: for an absent one the search stops at the end and yields row
    // h_, which is off the board. With a width of 7, index 16 gives row 2, column 2.
    const auto i = std::find(grid_.begin(), grid_.end(), p) - grid_.begin();
    return {static_cast<int>(i) / w_, static_cast<int>(i) % w_};
}

bool StageBoard::hidden(int r, int c) const
{
    // Such cells can still hold a piece, but it is left out of runs and cannot be marked.
    const auto kind = static_cast<CellKind>(kinds_[r * w_ + c]);
    return kind == CellKind::Hole || kind == CellKind::Fixed;
}

bool StageBoard::movable(const Piece* p) const
{
    if (!p) return false;
    const auto [r, c] = cellOf(p);
    return !isObstacle(p->mode) && p->mode != Mode::Lock && !hidden(r, c);
}

// The two cells must be neighbours. A bar is stored with the lower or left cell of the pair, so
// going from (3, 2) down to (2, 2) reads hBar(2, 2). Any target that is not above, below or to the
// left is taken as the cell to the right.
bool StageBoard::edgeOpen(Cell from, Cell to) const
{
    const auto [r, c] = from;
    if (to.first == r + 1) return hBar(r, c) == 0;
    if (to.first == r - 1) return hBar(r - 1, c) == 0;
    if (to.second == c - 1) return vBar(r, c - 1) == 0;
    return vBar(r, c) == 0;
}

// The result starts with p itself, then the pieces towards lower indexes, then those towards
// higher ones, each outward from p. Callers that use back() depend on this order.
std::vector<Piece*> StageBoard::run(Piece* p, bool horizontal) const
{
    const auto [r, c] = cellOf(p);
    if (hidden(r, c)) return {};
    std::vector<Piece*> out{p};
    for (int d : {-1, 1}) {
        for (int rr = r, cc = c;;) {
            (horizontal ? cc : rr) += d;
            if (rr < 0 || rr >= h_ || cc < 0 || cc >= w_) break;
            Piece* q = at(rr, cc);
            // Stopping at marked and ignored pieces keeps those used by one run out of later runs
            // in the same pass. Bars do not end a run.
            if (!q || q->image != p->image || q->marked || q->ignore || hidden(rr, cc)) break;
            out.push_back(q);
        }
    }
    return out;
}

bool StageBoard::anyRun() const
{
    for (int i = 0; i < w_ * h_; ++i) {
        Piece* p = grid_[i];
        if (!p || hidden(i / w_, i % w_) || isObstacle(p->mode)) continue;
        for (bool horizontal : {true, false}) {
            const auto r = run(p, horizontal);
            // One unlocked piece is enough for a run to count; detect applies the same rule.
            const bool allLocked =
                std::all_of(r.begin(), r.end(), [](Piece* q) { return q->mode == Mode::Lock; });
            if (r.size() >= 3 && !allLocked) return true;
        }
    }
    return false;
}

// Returns null when p itself was converted. Otherwise p is already special or locked, and the
// first Normal piece of the run is converted and returned; if there is none, the last piece comes
// back unchanged. Callers mark p on a non-null result.
Piece* StageBoard::convert(Piece* p, Mode mode, const std::vector<Piece*>& run)
{
    auto apply = [mode](Piece* q) {
        // ignore shields the new special piece from marking and from further runs until the next
        // detection pass clears it.
        q->ignore = true;
        q->marked = false;
        q->mode = mode;
    };
    if (p->mode == Mode::Normal) {
        apply(p);
        return nullptr;
    }
    for (Piece* q : run) {
        if (q->mode == Mode::Normal) {
            apply(q);
            return q;
        }
    }
    return run.back();
}

void StageBoard::meteorHit(Piece* q)
{
    // A meteor starting at 3 goes to 2, then to 1, and the third hit marks it for removal.
    if (q->count >= 2) {
        --q->count;
        q->marked = false;
    } else {
        q->marked = true;
    }
}

void StageBoard::mark(Piece* p, bool hammerActive)
{
    const auto [r, c] = cellOf(p);
    if (hidden(r, c) || p->marked || p->ignore || p->mode == Mode::BlackHole) return;
    p->marked = true;
    if (isSpecial(p->mode)) {
        ++explosions_;   // the model does not play explosions; tests only count them
    } else if (p->mode == Mode::Lock) {
        // A run only opens the lock and leaves the piece in place, while the hammer keeps the mark
        // and so removes it outright. The same split applies to meteors below.
        if (!hammerActive) {
            p->marked = false;
            p->mode = Mode::Normal;
        }
    } else if (p->mode == Mode::Block) {
        if (!hammerActive) {
            p->marked = false;
            meteorHit(p);
        }
    } else if (p->mode == Mode::Machine) {
        // A machine only counts its hits here and is not removed by them.
        p->marked = false;
        --p->count;
    } else {
        std::vector<Piece*> around;
        for (auto [rr, cc] : {Cell{r + 1, c}, Cell{r - 1, c}, Cell{r, c - 1}, Cell{r, c + 1}}) {
            // A neighbour off the board is replaced by the piece itself, which is neither a meteor
            // nor a machine in this branch and so takes no hit.
            if (rr < 0 || rr >= h_ || cc < 0 || cc >= w_) rr = r, cc = c;
            around.push_back(at(rr, cc));
        }
        for (Piece* q : around)
            if (q && q->mode == Mode::Block) meteorHit(q);
        for (Piece* q : around)
            if (q && q->mode == Mode::Machine) --q->count;
    }
}

void StageBoard::barHits(const std::vector<Piece*>& run, bool horizontalBars)
{
    auto& bars = horizontalBars ? hBars_ : vBars_;
    for (Piece* q : run) {
        const auto [r, c] = cellOf(q);
        int& bar = bars[r * w_ + c];
        if (bar == 0) continue;
        bar = bar < 2 ? 0 : bar - 1;
    }
}

bool StageBoard::detect(const std::vector<Piece*>& swapped, std::vector<Made>& made)
{
    // Shields from the previous pass end here, so special pieces made then can match again.
    for (Piece* p : grid_)
        if (p) p->ignore = false;
    bool found = false;
    for (int i = 0; i < w_ * h_; ++i) {
        Piece* p = grid_[i];
        if (!p || p->marked || p->ignore || hidden(i / w_, i % w_) || isObstacle(p->mode)) continue;
        const auto hRun = run(p, true);
        const auto vRun = run(p, false);
        // On equal lengths the vertical run wins.
        const bool vertical = !(hRun.size() > vRun.size());
        const auto& m = vertical ? vRun : hRun;
        if (m.size() < 3) continue;
        if (std::all_of(m.begin(), m.end(), [](Piece* q) { return q->mode == Mode::Lock; }))
            continue;
        found = true;
        const bool hasSwapped =
            std::any_of(m.begin(), m.end(), [&](Piece* q) { return contains(swapped, q); });
        if (m.size() >= 5) {
            for (Piece* q : m) {
                if (!contains(swapped, q)) mark(q);
                else if (convert(q, Mode::HolyLight, m)) mark(q);
                else made.push_back({q, Mode::HolyLight});
            }
            barHits(m, vertical);
            if (hasSwapped) continue;
        } else {
            bool crossed = false;
            for (Piece* e : m) {
                // Runs of three or four look for a piece where a horizontal and a vertical run of
                // at least three meet. The cross forms on that piece, or on another of the
                // horizontal run if it is already special.
                const auto h2 = run(e, true);
                const auto v2 = run(e, false);
                if (h2.size() < 3 || v2.size() < 3) continue;
                // A locked piece at the meeting point gives no cross; the run is then handled as a
                // straight one.
                if (e->mode == Mode::Lock) break;
                Piece* other = convert(e, Mode::Cross, h2);
                Piece* cross = other ? other : e;
                made.push_back({cross, Mode::Cross});
                for (const auto* part : {&h2, &v2})
                    for (Piece* q : *part)
                        if (q != cross) mark(q);
                barHits(h2, true);
                barHits(v2, false);
                crossed = true;
                break;
            }
            if (crossed) continue;
        }
        // The stripe lies across the run that made it: a vertical run of four gives a Horizontal
        // piece.
        const Mode stripe = vertical ? Mode::Horizontal : Mode::Vertical;
        for (Piece* q : m) {
            if (m.size() < 4 || !contains(swapped, q)) mark(q);
            else if (convert(q, stripe, m)) mark(q);
            else made.push_back({q, stripe});
        }
        barHits(m, vertical);
        if (!hasSwapped && m.size() >= 4) {
            // A run of five gets here only if none of its pieces was swapped. convert also clears
            // the mark that a Normal piece received above, so the new special piece survives
            // removal.
            const Mode mode = m.size() >= 5 ? Mode::HolyLight : stripe;
            Piece* other = convert(m.back(), mode, m);
            made.push_back({other ? other : m.back(), mode});
        }
    }
    return found;
}

bool StageBoard::slidable(const Piece* p) const
{
    const auto [r, c] = cellOf(p);
    return p->mode != Mode::Lock && !isObstacle(p->mode) && !hidden(r, c);
}

void StageBoard::moveTo(Piece* p, int r, int c)
{
    // The old cell must be found before the new one is written, because the search goes by
    // pointer. The target should be empty, or its piece would drop off the grid.
    grid_[std::find(grid_.begin(), grid_.end(), p) - grid_.begin()] = nullptr;
    grid_[r * w_ + c] = p;
    p->moving = true;
}

// Fills the empty cell below a piece that cannot fall by pulling in a neighbour from its right, or
// failing that from its left. f stands in for a neighbour beyond the board edge, as null already
// means an empty cell.
bool StageBoard::slideUnder(Piece* f)
{
    const auto [r, c] = cellOf(f);
    if (r == 0 || at(r - 1, c)) return false;
    Piece* right = c + 1 < w_ ? at(r, c + 1) : f;
    Piece* left = c >= 1 ? at(r, c - 1) : f;
    if (right && right != f && slidable(right)) {
        moveTo(right, r - 1, c);
        return true;
    }
    if (left && left != f && slidable(left)) {
        // Columns are scanned from left to right, so the left neighbour may already have moved in
        // this pass. It then waits, and returning true asks for another pass.
        if (!left->moving) moveTo(left, r - 1, c);
        return true;
    }
    return false;
}

bool StageBoard::gravity()
{
    for (Piece* p : grid_)
        if (p) p->moving = false;
    bool moved = false;
    std::vector<int> topGaps;
    for (int c = 0; c < w_; ++c) {
        // g counts the gaps below the current piece down to the last one that stayed put. With two
        // gaps below, a piece in row 5 lands in row 3, and g still holds for the piece above it.
        int g = 0;
        for (int r = 0; r < h_; ++r) {
            Piece* p = at(r, c);
            if (!p) {
                ++g;
                continue;
            }
            if (g == 0) continue;
            const auto kind = static_cast<CellKind>(kinds_[r * w_ + c]);
            bool falls = true;
            if (p->mode == Mode::Lock || isObstacle(p->mode) || kind == CellKind::Fixed) {
                falls = false;
            } else if (kind == CellKind::Hole && stage_ != 47) {
                // Outside stage 47, a piece in a hole falls only if the rest of its row is holes,
                // or if all cells above it in the column are. In the top row the second test
                // passes with nothing to check.
                bool rowOfHoles = true, holesAbove = true;
                for (int x = 0; x < w_; ++x)
                    if (x != c && static_cast<CellKind>(kinds_[r * w_ + x]) != CellKind::Hole)
                        rowOfHoles = false;
                for (int y = r + 1; y < h_; ++y)
                    if (static_cast<CellKind>(kinds_[y * w_ + c]) != CellKind::Hole) holesAbove = false;
                falls = rowOfHoles || holesAbove;
            }
            if (falls) {
                moveTo(p, r - g, c);
                moved = true;
            } else {
                moved |= slideUnder(p);
                g = 0;
            }
        }
        topGaps.push_back(g);
    }
    bool created = false;
    for (int c = 0; c < w_; ++c) {
        // Only gaps open to the top are refilled: with a height of 8 and 3 gaps, rows 5 to 7 get
        // new pieces. Gaps under a piece that stayed must wait for a slide.
        for (int r = h_ - topGaps[c]; r < h_; ++r) {
            if (at(r, c)) continue;
            grid_[r * w_ + c] = newPiece(nextUnknown_++);
            created = true;
        }
    }
    return moved || created;
}

CellSet StageBoard::swapAndFindRuns(Cell from, Cell to)
{
    // The swap is kept even when no run results. Both cells must hold a piece, since run reads its
    // image.
    std::swap(grid_[from.first * w_ + from.second], grid_[to.first * w_ + to.second]);
    CellSet cells;
    for (Piece* p : {at(to), at(from)}) {
        for (bool horizontal : {true, false}) {
            const auto r = run(p, horizontal);
            if (r.size() < 3) continue;
            for (Piece* q : r) cells.insert(cellOf(q));
        }
    }
    return cells;
}

std::vector<Made> StageBoard::settle(std::vector<Piece*> swapped)
{
    std::vector<Made> first;
    for (bool firstPass = true;; firstPass = false) {
        std::vector<Made> made;
        const bool found = detect(swapped, made);
        if (firstPass) first = made;
        // The hammer can mark a piece without any run on the board, so marks alone also keep the
        // loop going.
        const bool anyMarked =
            std::any_of(grid_.begin(), grid_.end(), [](Piece* p) { return p && p->marked; });
        if (!found && !anyMarked) break;
        for (Piece*& p : grid_)
            if (p && p->marked) p = nullptr;
        // Swapped pieces still on the board go on deciding where special pieces form in later
        // passes.
        std::erase_if(swapped, [this](Piece* p) { return !contains(grid_, p); });
        // The cap of 50 passes ends the loop even if gravity keeps reporting movement.
        for (int pass = 0; pass < 50 && gravity(); ++pass) {
        }
    }
    return first;
}

void StageBoard::hammer(Cell cell)
{
    // The cell must hold a piece. It is marked before the first detection, so runs in that pass
    // stop at it.
    mark(at(cell), true);
    settle({});
}

}  // namespace stage_test
