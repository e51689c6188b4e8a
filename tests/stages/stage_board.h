#pragma once

// A small model of the board rules, just enough to play a tutorial's guided moves on a stage's
// preset pieces: run search, one detection pass with special-piece conversion, marking with
// meteor and bar hits, removal and gravity with diagonal slides. Pieces that drop in from the
// top get colours of their own that never match anything, so every run the model finds is
// made by the stage's preset pieces alone.

#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace stage_test {

enum class Mode { Normal, Horizontal, Vertical, Cross, HolyLight, Lock, Block, BlackHole, Machine };

struct Piece {
    int image = 0;
    Mode mode = Mode::Normal;
    int count = 0;   // hits left on meteors and machines
    bool marked = false;
    bool ignore = false;
    bool moving = false;
};

using Cell = std::pair<int, int>;   // (row, column)
using CellSet = std::set<Cell>;

struct Made {
    Piece* piece;
    Mode mode;
};

class StageBoard {
public:
    // Builds the board of a stage from its arrays as the game loads it.
    StageBoard(int stage, const int* row, const int* kinds, const int* hBars, const int* vBars,
               const int* pieces);

    int width() const { return w_; }
    int height() const { return h_; }
    Piece* at(int r, int c) const { return grid_[r * w_ + c]; }
    Piece* at(Cell cell) const { return at(cell.first, cell.second); }
    bool hidden(int r, int c) const;
    bool movable(const Piece* p) const;
    bool edgeOpen(Cell from, Cell to) const;
    int hBar(int r, int c) const { return hBars_[r * w_ + c]; }
    int vBar(int r, int c) const { return vBars_[r * w_ + c]; }
    int explosions() const { return explosions_; }

    // True when some run of three would be removed by a detection pass right now.
    bool anyRun() const;
    // Swaps the two pieces and returns the cells of every run of three or more through them.
    CellSet swapAndFindRuns(Cell from, Cell to);
    // Plays detection, removal and gravity until the board settles; returns the special
    // pieces made by the first detection pass.
    std::vector<Made> settle(std::vector<Piece*> swapped);
    // The hammer on one piece, followed by the settling it causes.
    void hammer(Cell cell);

private:
    Cell cellOf(const Piece* p) const;
    std::vector<Piece*> run(Piece* p, bool horizontal) const;
    Piece* convert(Piece* p, Mode mode, const std::vector<Piece*>& run);
    void mark(Piece* p, bool hammerActive = false);
    void meteorHit(Piece* q);
    void barHits(const std::vector<Piece*>& run, bool horizontalBars);
    bool detect(const std::vector<Piece*>& swapped, std::vector<Made>& made);
    bool slidable(const Piece* p) const;
    void moveTo(Piece* p, int r, int c);
    bool slideUnder(Piece* f);
    bool gravity();
    Piece* newPiece(int image);

    int stage_, w_, h_;
    std::vector<int> kinds_, hBars_, vBars_;
    std::vector<Piece*> grid_;
    std::deque<Piece> pool_;
    int nextUnknown_ = 1000;
    int explosions_ = 0;
};

}  // namespace stage_test
