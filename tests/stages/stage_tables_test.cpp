/*
 * Checks the stage tables against the rules a playable stage must meet: lookup bounds, value
 * ranges, hole and obstacle layout, exact contents of a few stages, and difficulty. Most tests
 * walk the stage numbers from 1 to kStageCount and read each stage through a small view, Stage,
 * that stage() fills with pointers into the tables. The balance tests share load(), which turns a
 * stage's targets into one number to set against its moves or its seconds. The last test reads a
 * separate notes file and matches its entries to the stage numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/stage_tables.h"

namespace {

// A view that owns nothing: its pointers lead into the tables. The size functions read row, so
// they must not be called on a stage whose lookup failed.
struct Stage {
    int number;
    const int* row;
    const int* kinds;
    const int* hBars;
    const int* vBars;
    const int* pieces;
    int width() const { return row[WidthField]; }
    int height() const { return row[HeightField]; }
    int cells() const { return width() * height(); }
    // Targets sit side by side in the row, indexed by piece image, with meteors at kMeteorImage.
    int target(int image) const { return row[FirstTargetField + image]; }
    int count(CellKind kind) const
    {
        return static_cast<int>(std::count(kinds, kinds + cells(), static_cast<int>(kind)));
    }
    // The tables mark a bar with 1, while the board model turns that into 2 for the hits it takes.
    int bars() const
    {
        return static_cast<int>(std::count(hBars, hBars + cells(), 1) +
                                std::count(vBars, vBars + cells(), 1));
    }
    // Every fifth stage is played against the clock, so the balance tests judge it by seconds and
    // not by its move limit.
    bool timed() const { return number % 5 == 0; }
};

// For a number outside the tables the pointers are null, so callers keep n between 1 and
// kStageCount.
Stage stage(int n)
{
    const StageArrays a = stageArrays(n);
    return {n, a.row, a.cellKinds, a.hBars, a.vBars, a.pieces};
}

// Joins the rows in the order written, which gives the r * width + c layout of the tables and lets
// expected boards be typed as grids. The first row written is row 0, the bottom row in the board
// model.
std::vector<int> flatten(const std::vector<std::vector<int>>& rows)
{
    std::vector<int> out;
    for (const auto& r : rows) out.insert(out.end(), r.begin(), r.end());
    return out;
}

// Copying into a vector makes the comparison go by value, where two pointers would be compared by
// address.
std::vector<int> asVector(const int* values, int n) { return {values, values + n}; }

// Seconds on the clock of each timed stage, stage 5 first.
const int kStageSeconds[24] = {60, 90, 80, 75, 70, 85, 90, 90, 100, 90, 80, 90,
                               115, 90, 70, 100, 110, 120, 110, 75, 90, 80, 80, 60};

// Target pieces a player can be asked for per move: a meteor block takes about three matches.
double load(const Stage& s)
{
    int pieces = 0;
    // Meteors are kept out of the sum and weighted below: 84 coloured pieces and 5 meteors give 84
    // + 15 = 99.
    for (int image = 0; image < kMeteorImage; ++image) pieces += s.target(image);
    return pieces + 3.0 * s.target(kMeteorImage);
}

TEST(StageTables, LookupRefusesStagesOutsideTheTables)
{
    // Covers both sides of the valid range, including 0 and the first number past the end, because
    // stages count from 1 while the tables count from 0.
    for (int n : {-1, 0, kStageCount + 1, 1000}) {
        EXPECT_EQ(stageRow(n), nullptr) << n;
        const StageArrays a = stageArrays(n);
        EXPECT_EQ(a.row, nullptr);
        EXPECT_EQ(a.cellKinds, nullptr);
        EXPECT_EQ(a.pieces, nullptr);
    }
    // These compare addresses, so the lookup must return the table's own entry and not an equal
    // one. Stage 47 therefore has to be at index 46.
    EXPECT_EQ(stageRow(1), stageTable[0]);
    EXPECT_EQ(stageRow(kStageCount), stageTable[kStageCount - 1]);
    EXPECT_EQ(stageArrays(47).cellKinds, matrixTable[46]);
    EXPECT_EQ(stageArrays(71).vBars, wallVTable[70]);
}

TEST(StageTables, EveryRowIsWithinTheGameRanges)
{
    for (int n = 1; n <= kStageCount; ++n) {
        const Stage s = stage(n);
        SCOPED_TRACE("stage " + std::to_string(n));
        // The assertions end the test at once, since the checks after them would read through null
        // pointers.
        ASSERT_NE(s.row, nullptr);
        ASSERT_TRUE(s.kinds && s.hBars && s.vBars && s.pieces);
        EXPECT_GE(s.width(), 5);
        EXPECT_LE(s.width(), kMaxBoardSide);
        EXPECT_GE(s.height(), 5);
        EXPECT_LE(s.height(), kMaxBoardSide);
        EXPECT_GT(s.row[MoveLimitField], 0);
        EXPECT_GT(s.row[ThreeStarScoreField], 0);
        EXPECT_GE(s.row[ColourCountField], 4);
        EXPECT_LE(s.row[ColourCountField], 6);
        EXPECT_GT(s.row[LockIntervalField], 0);

        int targets = 0;
        for (int image = 0; image < kTargetCount; ++image) {
            EXPECT_GE(s.target(image), 0);
            if (s.target(image) == 0) continue;
            ++targets;
            if (image == kMeteorImage) {
                // Each meteor asked for must be matched by a meteor cell on the starting board.
                EXPECT_LE(s.target(image), s.count(CellKind::Meteor)) << "more meteors asked than placed";
            } else {
                // With four colours only images 0 to 3 can be asked for.
                EXPECT_LT(image, s.row[ColourCountField]) << "target colour " << image << " never drops";
            }
        }
        EXPECT_GE(targets, 1);
        EXPECT_LE(targets, 4) << "the HUD has four target slots";
    }
}

TEST(StageTables, MatricesHoldOnlyKnownValues)
{
    // Any other number in a matrix, such as 3 or 7, fails the test.
    const std::set<int> kinds = {0, 1, 2, 4, 5, 6, 10};
    for (int n = 1; n <= kStageCount; ++n) {
        const Stage s = stage(n);
        SCOPED_TRACE("stage " + std::to_string(n));
        for (int i = 0; i < s.cells(); ++i) {
            EXPECT_TRUE(kinds.count(s.kinds[i])) << "cell " << i << " kind " << s.kinds[i];
            EXPECT_TRUE(s.hBars[i] == 0 || s.hBars[i] == 1) << "cell " << i;
            EXPECT_TRUE(s.vBars[i] == 0 || s.vBars[i] == 1) << "cell " << i;
            // -1 means that the cell has no preset colour; any other value must be one of the
            // stage's colours, counted from 0.
            EXPECT_GE(s.pieces[i], -1) << "cell " << i;
            EXPECT_LT(s.pieces[i], s.row[ColourCountField]) << "cell " << i;
            // A bar on a hole's edge could never be broken: no run passes through a hole.
            if (s.kinds[i] == static_cast<int>(CellKind::Hole)) {
                EXPECT_EQ(s.hBars[i] + s.vBars[i], 0) << "bar on hole cell " << i;
            }
        }
    }
}

// Outside stage 47, whose holes the board lets pieces fall through, a hole inside a column
// would cut the cells below it off from the refill; holes may only trim a column's ends.
TEST(StageTables, HolesOnlyTrimTheEndsOfColumns)
{
    for (int n = 1; n <= kStageCount; ++n) {
        if (n == 47) continue;
        const Stage s = stage(n);
        for (int c = 0; c < s.width(); ++c) {
            // One letter per cell, from row 0 upwards: o for a hole, x for the rest.
            std::string column;
            for (int r = 0; r < s.height(); ++r)
                column += s.kinds[r * s.width() + c] == static_cast<int>(CellKind::Hole) ? 'o' : 'x';
            const auto first = column.find('x');
            const auto last = column.rfind('x');
            // An all-hole column has no x, so the positions used below would mean nothing.
            ASSERT_NE(first, std::string::npos) << "stage " << n << " column " << c << " all holes";
            // After the first x, the next o may come only right behind the last x, or not at all.
            // In oxxxo the last x is at 3 and the next o at 4, which passes; in xxoxx no o is
            // expected but one turns up at 2, which fails.
            EXPECT_EQ(column.find('o', first), last + 1 == column.size() ? std::string::npos : last + 1)
                << "stage " << n << " column " << c << " reads " << column;
        }
    }
}

// Meteors and machines are hit by runs beside them; one walled in by holes and other
// obstacles could only wait for a stripe.
TEST(StageTables, MeteorsAndMachinesTouchAPlayableCell)
{
    for (int n = 1; n <= kStageCount; ++n) {
        const Stage s = stage(n);
        const int w = s.width(), h = s.height();
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                const auto kind = static_cast<CellKind>(s.kinds[r * w + c]);
                if (kind != CellKind::Meteor && kind != CellKind::Machine) continue;
                bool touches = false;
                // Spelling out the pair type once lets the other three neighbours be written as
                // plain braces.
                for (auto [rr, cc] : {std::pair{r + 1, c}, {r - 1, c}, {r, c - 1}, {r, c + 1}}) {
                    if (rr < 0 || rr >= h || cc < 0 || cc >= w) continue;
                    const auto next = static_cast<CellKind>(s.kinds[rr * w + cc]);
                    // Cells that start empty count as playable because pieces move into them.
                    // Holes, black holes and other meteors or machines do not count.
                    if (next == CellKind::Plain || next == CellKind::Locked || next == CellKind::EmptyStart)
                        touches = true;
                }
                EXPECT_TRUE(touches) << "stage " << n << " cell " << r << "," << c;
            }
        }
    }
}

TEST(StageTables, GivenStagesAreExact)
{
    const Stage s1 = stage(1);
    EXPECT_EQ(asVector(s1.row, kStageRowSize),
              (std::vector<int>{20, 1000, 6, 7, 7, 5, 10, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The 49 cells are compared as one list, so a difference shows up even when the colour counts
    // agree.
    EXPECT_EQ(asVector(s1.pieces, 49), flatten({{0, 4, 1, 4, 0, 2, 0},
                                                {3, 4, 1, 1, 5, 2, 4},
                                                {1, 3, 4, 2, 3, 3, 4},
                                                {1, 2, 3, 1, 2, 1, 3},
                                                {5, 0, 4, 5, 4, 4, 5},
                                                {3, 4, 1, 3, 2, 5, 2},
                                                {5, 3, 5, 4, 5, 1, 3}}));
    EXPECT_EQ(s1.count(CellKind::Plain), 49);
    EXPECT_EQ(s1.bars(), 0);

    const Stage s47 = stage(47);
    EXPECT_EQ(s47.row[MoveLimitField], 31);
    EXPECT_EQ(s47.row[ThreeStarScoreField], 13000);
    EXPECT_EQ(s47.width(), 9);
    EXPECT_EQ(s47.height(), 9);
    const std::vector<int> targets47 = {0, 42, 0, 42, 0, 0, 0, 0, 5};
    EXPECT_EQ(asVector(s47.row + FirstTargetField, kTargetCount), targets47);
    EXPECT_EQ(asVector(s47.kinds, 81), flatten({{0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                {0, 2, 2, 2, 0, 0, 0, 0, 0},
                                                {0, 2, 4, 0, 0, 2, 2, 0, 0},
                                                {0, 0, 0, 4, 0, 0, 0, 0, 0},
                                                {0, 0, 0, 0, 4, 0, 0, 0, 0},
                                                {0, 0, 0, 0, 0, 4, 0, 0, 0},
                                                {0, 0, 2, 2, 0, 0, 4, 2, 0},
                                                {0, 0, 0, 0, 0, 2, 2, 2, 0},
                                                {0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    // No cell of this stage has a preset colour, not even those that hold meteors.
    EXPECT_EQ(asVector(s47.pieces, 81), std::vector<int>(81, -1));
    EXPECT_EQ(s47.bars(), 0);

    const Stage s71 = stage(71);
    EXPECT_EQ(s71.row[MoveLimitField], 27);
    EXPECT_EQ(s71.row[ThreeStarScoreField], 12000);
    EXPECT_EQ(s71.width(), 7);
    EXPECT_EQ(s71.height(), 8);
    const std::vector<int> targets71 = {0, 32, 30, 0, 0, 30, 0, 0, 0};
    EXPECT_EQ(asVector(s71.row + FirstTargetField, kTargetCount), targets71);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 7; ++c) {
            const int i = r * 7 + c;
            // The holes are the two outer columns of rows 5 to 7, six cells in all, which leaves
            // 50 preset pieces.
            const bool hole = r >= 5 && (c == 0 || c == 6);
            EXPECT_EQ(s71.kinds[i], hole ? 2 : 0) << r << "," << c;
            EXPECT_EQ(s71.pieces[i] == -1, hole) << "preset except in the holes: " << r << "," << c;
        }
    }
    std::vector<int> hBars71(56, 0), vBars71(56, 0);
    // The six horizontal bars form a triangle: three in row 1, two in row 2 and one in row 3. The
    // board model reads each as the edge between its cell and the cell in the row above.
    for (auto [r, c] : {std::pair{1, 1}, {1, 3}, {1, 5}, {2, 2}, {2, 4}, {3, 3}}) hBars71[r * 7 + c] = 1;
    // Index 37, the edge between columns 2 and 3 in row 5.
    vBars71[5 * 7 + 2] = 1;
    EXPECT_EQ(asVector(s71.hBars, 56), hBars71);
    EXPECT_EQ(asVector(s71.vBars, 56), vBars71);

    const Stage s120 = stage(120);
    // The four targets add up to 500 pieces, against 20 moves in the first field.
    EXPECT_EQ(asVector(s120.row, kStageRowSize),
              (std::vector<int>{20, 70000, 4, 7, 7, 2, 100, 150, 150, 100, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s120.count(CellKind::Plain), 49);
    EXPECT_EQ(asVector(s120.pieces, 49), std::vector<int>(49, -1));
    EXPECT_EQ(s120.bars(), 0);
}

// Each obstacle first shows on the stage whose tutorial explains it, and comes back later.
TEST(StageTables, ObstaclesFirstAppearWithTheirTutorial)
{
    struct Case {
        const char* name;
        int firstStage;
        // The lambdas capture nothing, so they convert to plain function pointers and the cases
        // can stay a simple array.
        int (*amount)(const Stage&);
    };
    const Case cases[] = {
        {"meteor", 8, [](const Stage& s) { return s.count(CellKind::Meteor); }},
        {"lock", 18, [](const Stage& s) { return s.count(CellKind::Locked); }},
        {"black hole", 56, [](const Stage& s) { return s.count(CellKind::BlackHole); }},
        {"iron bar", 71, [](const Stage& s) { return s.bars(); }},
        {"machine", 89, [](const Stage& s) { return s.count(CellKind::Machine); }},
    };
    for (const Case& c : cases) {
        // first stays 0 if the obstacle is nowhere to be found, which then fails the comparison
        // below.
        int first = 0, later = 0;
        for (int n = 1; n <= kStageCount; ++n) {
            if (c.amount(stage(n)) == 0) continue;
            if (!first) first = n;
            // Counts stages after the expected first one, whichever stage was actually found
            // first, so an obstacle that appears too early does not change this number.
            if (n > c.firstStage) ++later;
        }
        EXPECT_EQ(first, c.firstStage) << c.name;
        EXPECT_GE(later, 5) << c.name << " should recur after its tutorial";
    }
}

// A player of average speed makes about one move every three seconds. The finale, stage 120,
// stands as it was given (five hundred pieces in a minute) and is left out.
TEST(StageTables, TimedTargetsFitTheClock)
{
    for (int n = 5; n < kStageCount; n += 5) {
        const Stage s = stage(n);
        // Stage 5 uses entry 0: 60 seconds make 20 moves, so its load may reach 90. Stage 120 with
        // its 500 pieces would be far over that limit.
        const double moves = kStageSeconds[n / 5 - 1] / 3.0;
        EXPECT_LE(load(s), 4.5 * moves) << "stage " << n;
    }
}

TEST(StageTables, TargetsFitTheMoveLimit)
{
    for (int n = 1; n <= kStageCount; ++n) {
        const Stage s = stage(n);
        if (s.timed()) continue;
        // Slightly looser than the limit for timed stages: 20 moves allow a load of 100.
        EXPECT_LE(load(s), 5.0 * s.row[MoveLimitField]) << "stage " << n;
    }
}

TEST(StageTables, DifficultyRisesFromBandToBand)
{
    // Averages the load per move over the stages of a band. Dividing stage by stage gives each the
    // same weight, so one with a high move limit does not dominate.
    auto bandLoad = [](int from, int to) {
        double sum = 0;
        int n = 0;
        for (int i = from; i <= to; ++i) {
            const Stage s = stage(i);
            // Timed stages are left out, so a band of 30 averages 24 stages.
            if (s.timed()) continue;
            sum += load(s) / s.row[MoveLimitField];
            ++n;
        }
        return sum / n;
    };
    // Starting from zero, the first band only has to have some load.
    double previous = 0;
    // Gives the bands 1 to 30, 31 to 60, 61 to 90 and 91 to 120. Only their averages must rise;
    // single stages inside a band may be easier than the one before.
    for (int from = 1; from < 120; from += 30) {
        const double now = bandLoad(from, from + 29);
        EXPECT_GT(now, previous) << "stages " << from << " to " << from + 29;
        previous = now;
    }
}

TEST(StageNotes, OneEntryPerStage)
{
    std::ifstream in(STAGE_NOTES_FILE);
    // Stops here if the file cannot be opened, so a wrong path is not reported as a missing entry
    // for each stage.
    ASSERT_TRUE(in) << STAGE_NOTES_FILE;
    std::map<int, int> entries;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int n = 0;
        // Only lines that begin with a number count as entries; headings, blank lines and other
        // text are skipped.
        if (words >> n) ++entries[n];
    }
    // Indexing the map adds a zero entry for a missing stage, so the failure message shows a count
    // of 0, and a repeated stage shows 2 or more.
    for (int n = 1; n <= kStageCount; ++n) EXPECT_EQ(entries[n], 1) << "stage " << n;
    // Must follow the loop above, which has put all valid stage numbers into the map. A larger
    // size then means that the notes hold a number outside the valid range.
    EXPECT_EQ(entries.size(), static_cast<size_t>(kStageCount));
}

}  // namespace
