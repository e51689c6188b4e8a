// The report's arithmetic, its command line, and plays that come out the same whatever the
// number of worker threads.
#include <gtest/gtest.h>

#include "game/play/stage_time_table.h"
#include "tools/playtest/play_runner.h"
#include "tools/level-report/report_options.h"
#include "tools/level-report/stage_summary.h"
#include "tools/level-report/worker_pool.h"

namespace {

using namespace level_report;
using playtest::Outcome;
using playtest::PlayResult;

// Four-decimal reference values explain the tolerance of 5e-4. The interval stays inside 0 to 1
// and keeps a width even at the extremes: no win in 20 plays still gives an upper bound of 0.1611,
// and 20 of 20 mirrors it with a lower bound of 0.8389.
TEST(WilsonInterval, MatchesWorkedValues) {
  struct Case {
    int wins, plays;
    double low, high;
  };
  // Reference values of the 95% Wilson score interval.
  const Case cases[] = {
      {0, 20, 0.0, 0.1611}, {20, 20, 0.8389, 1.0}, {10, 20, 0.2993, 0.7007}, {1, 200, 0.0009, 0.0278},
      {190, 200, 0.9103, 0.9726},
  };
  for (const Case& c : cases) {
    const Interval i = wilsonInterval(c.wins, c.plays);
    EXPECT_NEAR(i.low, c.low, 5e-4) << c.wins << "/" << c.plays;
    EXPECT_NEAR(i.high, c.high, 5e-4) << c.wins << "/" << c.plays;
  }
}

TEST(StageSummary, CountsWinsStarsAndReshufflesOfItsPlays) {
  // Fills in the fields that vary between plays; stage 7 and the three-star score of 4000 are the
  // same for all four.
  auto play = [](Outcome o, int movesLeft, int score, int stars, int reshuffles) {
    PlayResult r;
    r.stage = 7;
    r.outcome = o;
    r.movesLeft = movesLeft;
    r.score = score;
    r.stageScore = 4000;
    r.stars = stars;
    r.reshuffles = reshuffles;
    return r;
  };
  const StageSummary s = summarise(7, {play(Outcome::Won, 4, 5000, 3, 0), play(Outcome::Lost, -1, 1000, 0, 2),
                                      play(Outcome::Won, 2, 3000, 2, 0), play(Outcome::Stuck, -1, 2000, 0, 0)});
  EXPECT_EQ(s.wins, 2);
  // A stuck play is counted apart from the losses but stays in the divisor of the win rate: 2 wins
  // of 4 plays make 0.5.
  EXPECT_EQ(s.stuck, 1);
  EXPECT_DOUBLE_EQ(s.winRate, 0.5);
  EXPECT_DOUBLE_EQ(s.meanMovesLeft, 3.0);  // losses and stuck plays leave no moves to count
  // With an even number of plays the median is the mean of the middle two scores: 1000, 2000,
  // 3000, 5000 give 2500.
  EXPECT_DOUBLE_EQ(s.scoreMedian, 2500);
  // Indexed by star count: two plays without a star, none with one, one with two and one with
  // three.
  EXPECT_EQ(s.stars, (std::array<int, 4>{2, 0, 1, 1}));
  // The share of plays that needed a reshuffle, not reshuffles per play: one play of four had two,
  // which gives 0.25 and not 0.5.
  EXPECT_DOUBLE_EQ(s.reshuffleShare, 0.25);
  EXPECT_FALSE(s.timed);
  // Whether a stage is timed depends on its number alone, so a summary of no plays knows it too.
  EXPECT_TRUE(summarise(10, {}).timed);
}

TEST(ReportOptions, StageListsAndBadValues) {
  // The list comes back ascending and without duplicates: the 2 after 39 is already in 1-3.
  EXPECT_EQ(parseStageList("1-3,39,2"), (std::vector<int>{1, 2, 3, 39}));
  EXPECT_EQ(parseStageList("120"), (std::vector<int>{120}));
  // One bad item rejects the whole list: a stage outside 1 to 120, a range running backwards, an
  // empty item or trailing text.
  for (const char* bad : {"0", "121", "5-3", "a", "1-", "", "3,,4", "1-120x"})
    EXPECT_FALSE(parseStageList(bad)) << bad;

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--player", "smart"}, "--player: expected greedy, random or mcts, not \"smart\""},
      {{"--plays", "0"}, "--plays: expected a number from 1 to 100000, not \"0\""},
      {{"--jobs", "4x"}, "--jobs: expected a number from 1 to 1024, not \"4x\""},
      {{"--stages", "0-4"}, "--stages: expected stages 1 to 120 such as 1-120 or 1-10,39, not \"0-4\""},
      {{"--pace", "-1"}, "--pace: expected seconds from 0 to 60, not \"-1\""},
      {{"--plays"}, "--plays needs a value"},
      {{"--fast", "1"}, "unknown option --fast"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, error));
    // The whole message is compared, so a change to its wording or to an accepted range must be
    // made here as well.
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // --items is a bare switch, while each of the other options here takes the argument after it.
  const auto o = parseOptions({"--stages", "39,79", "--player", "mcts", "--plays", "7", "--jobs", "2", "--items"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->stages, (std::vector<int>{39, 79}));
  EXPECT_EQ(o->player, playtest::PlayerKind::Mcts);
  EXPECT_EQ(o->plays, 7);
  EXPECT_EQ(o->jobs, 2);
  EXPECT_TRUE(o->useItems);
}

TEST(StageTimeTable, TimedStagesAndTheirClocks) {
  // A limit of 0 means no clock, and numbers outside the stages, such as 125 and -5, give 0 too.
  const std::pair<int, int> cases[] = {{5, 60}, {10, 90}, {65, 115}, {90, 120}, {120, 60},
                                       {1, 0},  {7, 0},   {0, 0},    {125, 0},  {-5, 0}};
  for (auto [stage, seconds] : cases) {
    EXPECT_EQ(stageTimeLimit(stage), seconds) << stage;
    EXPECT_EQ(isTimedStage(stage), seconds > 0) << stage;
  }
}

std::vector<playtest::PlaySettings> somePlays() {
  std::vector<playtest::PlaySettings> plays;
  // Stage by stage, so the first three entries are stage 2 with seeds 1 to 3; the check that seeds
  // matter relies on this order.
  for (int stage : {2, 8, 56})
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      playtest::PlaySettings s;
      s.stage = stage;
      s.seed = seed;
      s.player = stage == 8 ? playtest::PlayerKind::Random : playtest::PlayerKind::Greedy;
      plays.push_back(s);
    }
  return plays;
}

// Frames are compared too, so two plays that end on the same score but take different times count
// as different.
bool same(const PlayResult& a, const PlayResult& b) {
  return a.stage == b.stage && a.seed == b.seed && a.outcome == b.outcome && a.movesMade == b.movesMade &&
         a.movesLeft == b.movesLeft && a.score == b.score && a.stars == b.stars && a.reshuffles == b.reshuffles &&
         a.targetsLeft == b.targetsLeft && a.frames == b.frames;
}

TEST(Plays, TheSameSeedGivesTheSamePlayWhateverTheNumberOfWorkers) {
  const std::vector<playtest::PlaySettings> plays = somePlays();
  std::vector<PlayResult> alone, three;
  std::string error;
  std::vector<std::size_t> order;
  ASSERT_TRUE(runPlays(plays, 1, nullptr, alone, error)) << error;
  // The indices may arrive in any order with three workers, so only their number is checked. The
  // callback appends without a lock and so relies on calls that never overlap.
  ASSERT_TRUE(runPlays(plays, 3, [&](std::size_t i, const PlayResult&) { order.push_back(i); }, three, error))
      << error;
  ASSERT_EQ(three.size(), plays.size());
  EXPECT_EQ(order.size(), plays.size());
  for (std::size_t i = 0; i < plays.size(); ++i) {
    // Each result sits at the index of its settings, whichever worker finished first.
    EXPECT_EQ(alone[i].stage, plays[i].stage);
    EXPECT_EQ(alone[i].seed, plays[i].seed);
    EXPECT_TRUE(same(alone[i], three[i])) << "stage " << plays[i].stage << " seed " << plays[i].seed;
    EXPECT_NE(alone[i].outcome, Outcome::Stuck) << "stage " << plays[i].stage << " seed " << plays[i].seed;
  }
  // Seeds matter: the three plays of a stage are not one play three times.
  EXPECT_FALSE(same(alone[0], alone[1]) && same(alone[1], alone[2]));
}

TEST(Plays, OnTimedStagesTheClockDecidesAndThePlayerKeepsItsPace) {
  playtest::PlaySettings s;
  s.stage = 5;  // 60 seconds
  s.seed = 1;
  const PlayResult r = playtest::playStage(s);
  EXPECT_NE(r.outcome, Outcome::Stuck);
  // The clock runs out on the tick after it shows 0.
  EXPECT_EQ(r.frames / 60, 61);
  // No pace is set here, so these bounds pin the default of about three seconds a move: 61 / 3 is
  // 20, which allows 17 to 21 moves.
  EXPECT_LE(r.movesMade, 61 / 3 + 1);
  EXPECT_GE(r.movesMade, 61 / 3 - 3);
  EXPECT_EQ(r.movesLeft, -1);
  s.movePace = 6;
  EXPECT_LE(playtest::playStage(s).movesMade, 61 / 6 + 1);
  s.movePace = 10;
  const PlayResult slow = playtest::playStage(s);
  // Ten seconds without a move is waiting, and must not be taken for a stuck board.
  EXPECT_NE(slow.outcome, Outcome::Stuck);
  EXPECT_GE(slow.movesMade, 61 / 10 - 1);
}

}  // namespace
