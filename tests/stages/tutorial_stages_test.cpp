// The guided moves of the tutorials, played on their stages' preset boards: each drag must
// make exactly the run the highlighted cells show, and each step must leave the board ready
// for the next one.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/board/stage_tables.h"
#include "tests/stages/stage_board.h"

namespace {

using stage_test::Cell;
using stage_test::CellSet;
using stage_test::Mode;
using stage_test::StageBoard;

struct Step {
    bool hammer;
    Cell from;
    Cell to;
    CellSet highlight;               // the run made plus the dragged piece's cell
    std::optional<Mode> makes;       // special piece the dragged piece becomes
    std::optional<Mode> setsOff;     // special piece that must be part of the run made
};

Step drag(Cell from, Cell to, CellSet highlight, std::optional<Mode> makes = {},
          std::optional<Mode> setsOff = {})
{
    return {false, from, to, std::move(highlight), makes, setsOff};
}
Step hammer(Cell cell) { return {true, cell, cell, {}, {}, {}}; }

struct Tutorial {
    int stage;
    std::vector<Step> steps;
};

const std::vector<Tutorial>& tutorials()
{
    static const std::vector<Tutorial> table = {
        {1, {drag({2, 2}, {2, 1}, {{0, 1}, {1, 1}, {2, 1}, {2, 2}}),
             drag({3, 6}, {2, 6}, {{2, 4}, {2, 5}, {2, 6}, {3, 6}})}},
        {2, {drag({3, 5}, {3, 4}, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {3, 5}}, Mode::Horizontal),
             drag({1, 4}, {1, 5}, {{1, 4}, {1, 5}, {1, 6}, {1, 7}}, {}, Mode::Horizontal)}},
        {3, {drag({6, 2}, {5, 2}, {{5, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 3}}, Mode::Cross),
             drag({2, 3}, {3, 3}, {{3, 2}, {2, 3}, {3, 3}, {3, 4}}, {}, Mode::Cross)}},
        {4, {drag({5, 4}, {4, 4}, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 4}}, Mode::HolyLight),
             drag({4, 4}, {3, 4}, {{3, 3}, {3, 4}, {3, 5}, {4, 4}}, {}, Mode::HolyLight)}},
        {8, {drag({0, 3}, {0, 2}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}),
             drag({2, 1}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}),
             drag({3, 3}, {3, 2}, {{1, 2}, {2, 2}, {3, 2}, {3, 3}})}},
        {14, {hammer({5, 4}),
              drag({5, 4}, {4, 4}, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 4}}, Mode::HolyLight)}},
        {18, {drag({7, 6}, {7, 5}, {{5, 5}, {6, 5}, {7, 5}, {7, 6}})}},
        {71, {drag({6, 2}, {5, 2}, {{5, 2}, {6, 2}, {5, 3}, {5, 4}}),
              drag({6, 2}, {5, 2}, {{5, 2}, {6, 2}, {5, 3}, {5, 4}})}},
    };
    return table;
}

StageBoard load(int n)
{
    const StageArrays a = stageArrays(n);
    return StageBoard(n, a.row, a.cellKinds, a.hBars, a.vBars, a.pieces);
}

std::string show(const CellSet& cells)
{
    std::string out;
    for (auto [r, c] : cells) out += "(" + std::to_string(r) + "," + std::to_string(c) + ")";
    return out;
}

// Plays the steps in order; `after(step, board)` checks what each step must leave behind.
template <typename After>
void play(const Tutorial& t, After after)
{
    StageBoard board = load(t.stage);
    for (size_t i = 0; i < t.steps.size(); ++i) {
        const Step& s = t.steps[i];
        SCOPED_TRACE("stage " + std::to_string(t.stage) + " step " + std::to_string(i + 1));
        if (s.hammer) {
            ASSERT_TRUE(board.movable(board.at(s.from)));
            board.hammer(s.from);
        } else {
            stage_test::Piece* dragged = board.at(s.from);
            stage_test::Piece* other = board.at(s.to);
            ASSERT_TRUE(board.movable(dragged));
            ASSERT_TRUE(board.movable(other));
            ASSERT_TRUE(board.edgeOpen(s.from, s.to));
            CellSet cells = board.swapAndFindRuns(s.from, s.to);
            cells.insert(s.from);
            ASSERT_EQ(show(cells), show(s.highlight));
            if (s.setsOff) {
                bool found = false;
                for (Cell c : s.highlight)
                    if (c != s.from && board.at(c)->mode == *s.setsOff) found = true;
                EXPECT_TRUE(found) << "the run should set off the special piece made before";
            }
            const auto made = board.settle({dragged, other});
            if (s.makes) {
                ASSERT_EQ(made.size(), 1u);
                EXPECT_EQ(made[0].piece, dragged);
                EXPECT_EQ(made[0].mode, *s.makes);
            }
        }
        if (i + 1 < t.steps.size()) {
            EXPECT_EQ(board.explosions(), 0) << "a special piece went off before the next step";
        }
        after(i, board);
    }
}

TEST(TutorialStages, GuidedMovesMakeTheRunsTheTextPromises)
{
    for (const Tutorial& t : tutorials()) {
        play(t, [](size_t, const StageBoard&) {});
    }
}

TEST(TutorialStages, MeteorOfStageEightBreaksOnTheThirdGuidedMove)
{
    const int countAfter[] = {2, 1};
    play(tutorials()[4], [&](size_t step, const StageBoard& board) {
        const stage_test::Piece* meteor = board.at(1, 1);
        if (step < 2) {
            ASSERT_NE(meteor, nullptr);
            EXPECT_EQ(meteor->mode, Mode::Block);
            EXPECT_EQ(meteor->count, countAfter[step]);
        } else {
            EXPECT_TRUE(meteor == nullptr || meteor->mode != Mode::Block);
        }
    });
}

TEST(TutorialStages, BarOfStageSeventyOneBreaksOnTheSecondGuidedMove)
{
    play(tutorials()[7], [](size_t step, const StageBoard& board) {
        EXPECT_EQ(board.vBar(5, 2), step == 0 ? 1 : 0);
    });
}

TEST(TutorialStages, LockOfStageEighteenBreaksUnderTheGuidedRun)
{
    play(tutorials()[6], [](size_t, const StageBoard& board) {
        ASSERT_NE(board.at(6, 5), nullptr);
        EXPECT_EQ(board.at(6, 5)->mode, Mode::Normal);
    });
}

// The hammer tutorial says the run of five needs the piece at (5, 4) knocked out first.
TEST(TutorialStages, StageFourteenNeedsTheHammerForItsFive)
{
    StageBoard board = load(14);
    EXPECT_LT(board.swapAndFindRuns({5, 4}, {4, 4}).size(), 5u);
    StageBoard fromBelow = load(14);
    EXPECT_LT(fromBelow.swapAndFindRuns({3, 4}, {4, 4}).size(), 5u);
}

// Cells the tutorials point at without a guided drag.
TEST(TutorialStages, PointedCellsHoldWhatTheTextNames)
{
    struct Case {
        int stage;
        Cell cell;
        CellKind kind;
    };
    const Case cases[] = {
        {8, {1, 1}, CellKind::Meteor},   {14, {5, 4}, CellKind::Plain},
        {16, {4, 5}, CellKind::Plain},   {17, {6, 3}, CellKind::Plain},
        {18, {6, 5}, CellKind::Locked},  {56, {4, 1}, CellKind::BlackHole},
        {89, {4, 0}, CellKind::Machine}, {89, {6, 0}, CellKind::Machine},
        {89, {4, 8}, CellKind::Machine}, {89, {6, 8}, CellKind::Machine},
        {71, {5, 2}, CellKind::Plain},
    };
    for (const Case& c : cases) {
        const StageArrays a = stageArrays(c.stage);
        const int w = a.row[WidthField];
        ASSERT_LT(c.cell.first, a.row[HeightField]) << c.stage;
        ASSERT_LT(c.cell.second, w) << c.stage;
        EXPECT_EQ(a.cellKinds[c.cell.first * w + c.cell.second], static_cast<int>(c.kind))
            << "stage " << c.stage << " cell " << c.cell.first << "," << c.cell.second;
    }
    // The bomb tutorial highlights a whole row and column of a 9 x 9 board.
    EXPECT_EQ(stageRow(16)[WidthField], 9);
    EXPECT_EQ(stageRow(16)[HeightField], 9);
    // The bar tutorial points at the right edge of (5, 2).
    EXPECT_EQ(stageArrays(71).vBars[5 * 7 + 2], 1);
    // Black hole and machine tutorials show their obstacle alone in its kind.
    const StageArrays s56 = stageArrays(56);
    EXPECT_EQ(std::count(s56.cellKinds, s56.cellKinds + 64, static_cast<int>(CellKind::BlackHole)), 1);
}

}  // namespace
