// The guided moves of the tutorials, played on the real board of their stages with the
// tutorial on: each drag must make exactly the run the highlighted cells show, and each step
// must leave the board ready for the next one.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "game/board/kl_game_layer.h"
#include "game/board/stage_tables.h"
#include "tests/support/game_test.h"

namespace {

using Cell = std::pair<int, int>;  // (row, column)
using CellSet = std::set<Cell>;

struct Step {
    bool hammer;
    Cell from;
    Cell to;
    CellSet highlight;                  // the run made plus the dragged piece's cell
    std::optional<DisplayMode> makes;   // special piece the dragged piece becomes
    std::optional<DisplayMode> setsOff; // special piece that must be part of the run made
};

Step drag(Cell from, Cell to, CellSet highlight, std::optional<DisplayMode> makes = {},
          std::optional<DisplayMode> setsOff = {})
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
    using M = DisplayMode;
    static const std::vector<Tutorial> table = {
        {1, {drag({2, 2}, {2, 1}, {{0, 1}, {1, 1}, {2, 1}, {2, 2}}),
             drag({3, 6}, {2, 6}, {{2, 4}, {2, 5}, {2, 6}, {3, 6}})}},
        {2, {drag({3, 5}, {3, 4}, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {3, 5}}, M::Horizontal),
             drag({1, 4}, {1, 5}, {{1, 4}, {1, 5}, {1, 6}, {1, 7}}, {}, M::Horizontal)}},
        {3, {drag({6, 2}, {5, 2}, {{5, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 3}}, M::Cross),
             drag({2, 3}, {3, 3}, {{3, 2}, {2, 3}, {3, 3}, {3, 4}}, {}, M::Cross)}},
        {4, {drag({5, 4}, {4, 4}, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 4}}, M::HolyLight),
             drag({4, 4}, {3, 4}, {{3, 3}, {3, 4}, {3, 5}, {4, 4}}, {}, M::HolyLight)}},
        {8, {drag({0, 3}, {0, 2}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}),
             drag({2, 1}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}),
             drag({3, 3}, {3, 2}, {{1, 2}, {2, 2}, {3, 2}, {3, 3}})}},
        {14, {hammer({5, 4}),
              drag({5, 4}, {4, 4}, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 4}}, M::HolyLight)}},
        {18, {drag({7, 6}, {7, 5}, {{5, 5}, {6, 5}, {7, 5}, {7, 6}})}},
        {71, {drag({6, 2}, {5, 2}, {{5, 2}, {6, 2}, {5, 3}, {5, 4}}),
              drag({6, 2}, {5, 2}, {{5, 2}, {6, 2}, {5, 3}, {5, 4}})}},
    };
    return table;
}

std::string show(const CellSet& cells)
{
    std::string out;
    for (auto [r, c] : cells) out += "(" + std::to_string(r) + "," + std::to_string(c) + ")";
    return out;
}

using gbtest::kFrame;

// A stage's real board in a running scene, with the tutorial on: only the cell of the current
// step may be touched, as in the game.
class StageBoardTest : public gbtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        eng::setLogLevel(eng::LogLevel::Error);
        eng::rng::srand48(1);
    }
    void TearDown() override
    {
        board = nullptr;
        GameTest::TearDown();
    }

    void load(int stage)
    {
        board = KLGameLayer::create();
        KLBoardHooks hooks;
        hooks.isCurLevelGameTeach = [] { return true; };
        hooks.getCanMovePos = [this] { return eng::Vec2(float(allowed.first), float(allowed.second)); };
        board->setHooks(std::move(hooks));
        ASSERT_TRUE(board->initWithStageNum(stage));
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(board);
        eng::Director::getInstance()->runWithScene(scene);
        step();
        board->useHolyLightItem(false);
        ASSERT_TRUE(settle());
    }

    void step() { eng::Director::getInstance()->stepFrame(kFrame); }
    bool settle()
    {
        for (int i = 0; i < 1200; ++i) {
            if (board->isSettled() && board->isTouchAllowed()) return true;
            if (board->getShowTime() || board->getGameOver()) return true;
            step();
        }
        return false;
    }
    KLCrushSprite* at(Cell c) const { return board->pieceAt(c.first, c.second); }
    eng::Vec2 centre(Cell c) const { return board->positionOfItem(c.first, c.second); }

    // Drags the piece, waits for the first detection pass and returns the cells it touched:
    // pieces marked, the piece made special, locks broken, and the dragged piece's cell.
    CellSet dragAndWatch(const Step& s)
    {
        std::vector<DisplayMode> before;
        for (int r = 0; r < board->getBoardHeight(); ++r)
            for (int c = 0; c < board->getBoardWidth(); ++c)
                before.push_back(board->pieceAt(r, c) ? board->pieceAt(r, c)->getDisplayMode() : DisplayMode::Normal);
        allowed = s.from;
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        dispatcher->injectTouchBegan(1, centre(s.from));
        dispatcher->injectTouchMoved(1, centre(s.to));
        dispatcher->injectTouchEnded(1, centre(s.to));
        CellSet cells;
        if (!board->isMovePending()) return cells;
        for (int frame = 0; frame < 60 && cells.empty(); ++frame) {
            step();
            for (int r = 0; r < board->getBoardHeight(); ++r)
                for (int c = 0; c < board->getBoardWidth(); ++c) {
                    const KLCrushSprite* p = board->pieceAt(r, c);
                    if (!p) continue;
                    const bool unlocked = before[r * board->getBoardWidth() + c] == DisplayMode::Lock &&
                                          p->getDisplayMode() == DisplayMode::Normal;
                    if (p->getIsNeedRemove() || p->getIgnoreCheck() || unlocked) cells.insert({r, c});
                }
        }
        if (!cells.empty()) cells.insert(s.from);
        return cells;
    }

    void useHammer(Cell cell)
    {
        allowed = cell;
        board->setUesItemType("DaoJu_Hammer");
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        dispatcher->injectTouchBegan(1, centre(cell));
        dispatcher->injectTouchEnded(1, centre(cell));
    }

    // Plays the steps in order; `after(step)` checks what each step must leave behind.
    template <typename After>
    void play(const Tutorial& t, After after)
    {
        load(t.stage);
        for (size_t i = 0; i < t.steps.size(); ++i) {
            const Step& s = t.steps[i];
            SCOPED_TRACE("stage " + std::to_string(t.stage) + " step " + std::to_string(i + 1));
            if (s.hammer) {
                ASSERT_FALSE(board->isNotTouchMoved(at(s.from)));
                useHammer(s.from);
            } else {
                KLCrushSprite* dragged = at(s.from);
                ASSERT_FALSE(board->isNotTouchMoved(dragged));
                ASSERT_FALSE(board->isNotTouchMoved(at(s.to)));
                if (s.setsOff) {
                    const bool found = std::any_of(s.highlight.begin(), s.highlight.end(), [&](Cell c) {
                        return at(c)->getDisplayMode() == *s.setsOff;
                    });
                    EXPECT_TRUE(found) << "the run should set off the special piece made before";
                }
                const CellSet cells = dragAndWatch(s);
                if (s.setsOff) {
                    EXPECT_TRUE(std::includes(cells.begin(), cells.end(), s.highlight.begin(), s.highlight.end()))
                        << show(cells);
                } else {
                    EXPECT_EQ(show(cells), show(s.highlight));
                }
                if (s.makes) {
                    EXPECT_EQ(dragged->getDisplayMode(), *s.makes);
                }
            }
            ASSERT_TRUE(settle());
            after(i);
        }
    }

    KLGameLayer* board = nullptr;
    Cell allowed{0, 0};
};

TEST_F(StageBoardTest, GuidedMovesMakeTheRunsTheTextPromises)
{
    for (const Tutorial& t : tutorials()) {
        play(t, [](size_t) {});
        TearDown();
        SetUp();
    }
}

TEST_F(StageBoardTest, MeteorOfStageEightBreaksOnTheThirdGuidedMove)
{
    const int countAfter[] = {2, 1};
    play(tutorials()[4], [&](size_t step) {
        const KLCrushSprite* meteor = board->pieceAt(1, 1);
        if (step < 2) {
            ASSERT_NE(meteor, nullptr);
            EXPECT_EQ(meteor->getDisplayMode(), DisplayMode::Block);
            EXPECT_EQ(meteor->getBlockCount(), countAfter[step]);
        } else {
            EXPECT_TRUE(meteor == nullptr || meteor->getDisplayMode() != DisplayMode::Block);
            EXPECT_EQ(board->getNeedToRemoveSprite(kMeteorImage), stageRow(8)[FirstTargetField + kMeteorImage] - 1);
        }
    });
}

TEST_F(StageBoardTest, BarOfStageSeventyOneBreaksOnTheSecondGuidedMove)
{
    play(tutorials()[7], [&](size_t step) {
        const KLCrushSprite* bar = board->vBarAt(5, 2);
        if (step == 0) {
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->getBlockCount(), 1);
        } else {
            EXPECT_EQ(bar, nullptr);
        }
    });
}

TEST_F(StageBoardTest, LockOfStageEighteenBreaksUnderTheGuidedRun)
{
    play(tutorials()[6], [&](size_t) {
        ASSERT_NE(board->pieceAt(6, 5), nullptr);
        EXPECT_EQ(board->pieceAt(6, 5)->getDisplayMode(), DisplayMode::Normal);
    });
}

// The hammer tutorial says the run of five needs the piece at (5, 4) knocked out first: the
// same drag without the hammer, from above or from below, makes no colour piece.
TEST_F(StageBoardTest, StageFourteenNeedsTheHammerForItsFive)
{
    const Step withoutHammer[] = {drag({5, 4}, {4, 4}, {}), drag({3, 4}, {4, 4}, {})};
    for (const Step& s : withoutHammer) {
        load(14);
        const CellSet cells = dragAndWatch(s);
        EXPECT_LT(cells.size(), 6u) << show(cells);
        for (int r = 0; r < board->getBoardHeight(); ++r)
            for (int c = 0; c < board->getBoardWidth(); ++c)
                if (board->pieceAt(r, c)) {
                    EXPECT_NE(board->pieceAt(r, c)->getDisplayMode(), DisplayMode::HolyLight);
                }
        TearDown();
        SetUp();
    }
}

// The designed pieces never line up by themselves: the board would clear them before the
// player moves. Random cells are left out; whatever they make is chance.
TEST_F(StageBoardTest, NoPresetBoardStartsWithARun)
{
    for (int n = 1; n <= kStageCount; ++n) {
        const StageArrays a = stageArrays(n);
        const int w = a.row[WidthField], cells = w * a.row[HeightField];
        if (std::all_of(a.pieces, a.pieces + cells, [](int p) { return p < 0; })) continue;
        KLGameLayer* stage = KLGameLayer::create();
        stage->retain();
        ASSERT_TRUE(stage->initWithStageNum(n));
        auto preset = [&](const KLCrushSprite* p) { return a.pieces[p->getRow() * w + p->getCol()] >= 0; };
        KLCrushChain across, down;
        for (int i = 0; i < cells; ++i) {
            KLCrushSprite* p = stage->pieceAt(i / w, i % w);
            if (!p || !preset(p) || p->getImgIndex() >= kMeteorImage) continue;
            stage->getColChain(p, across);
            stage->getRowChain(p, down);
            for (const KLCrushChain* run : {&across, &down})
                EXPECT_FALSE(run->size() >= 3 && std::all_of(run->begin(), run->end(), preset))
                    << "stage " << n << " cell " << i / w << "," << i % w;
        }
        stage->release();
    }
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
