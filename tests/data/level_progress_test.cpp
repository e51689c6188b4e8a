/*
 * Checks how passed stages are recorded and how a score becomes stars. SavePassLevelData() keeps
 * the highest stage, the best rating of each stage and the star total in step, and the first pass
 * of stage 5 also stores the start of the task days. GetPassLevelData() reports stages up to the
 * highest one as passed.
 */
#include "save_fixture.h"

namespace {

TEST_F(SaveFixture, AFreshSaveHasPassedNothing) {
  KLBaseDataCenter::init();
  EXPECT_EQ(KLBaseDataCenter::GetCurMaxPassLevel(), 0);
  LevelPassData first = KLBaseDataCenter::GetPassLevelData(1);
  EXPECT_EQ(first.level, 1);
  EXPECT_FALSE(first.passed);
  // The highest passed stage is 0 on a fresh save, so stage 0 already counts as passed, though
  // without stars.
  LevelPassData zero = KLBaseDataCenter::GetPassLevelData(0);
  EXPECT_TRUE(zero.passed);
  EXPECT_EQ(zero.stars, 0);
}

TEST_F(SaveFixture, FirstPassesAndReplaysKeepTheBestRatingAndTheTotal) {
  KLBaseDataCenter::init();
  // The total grows by the gain in rating and not by the stars of the replay: taking stage 2 from
  // 1 to 3 lifts it from 7 to 9, and the highest stage stays 3.
  struct Step {
    int level, stars;
    int maxAfter, ratingAfter, totalAfter;
  } steps[] = {
      {1, 2, 1, 2, 2},  // first pass
      {1, 1, 1, 2, 2},  // a worse replay changes nothing
      {1, 3, 1, 3, 3},  // a better replay adds the difference
      {2, 1, 2, 1, 4},
      {3, 3, 3, 3, 7},
      {2, 3, 3, 3, 9},
  };
  for (const Step& s : steps) {
    KLBaseDataCenter::SavePassLevelData({s.level, true, s.stars});
    EXPECT_EQ(KLBaseDataCenter::GetCurMaxPassLevel(), s.maxAfter) << s.level << "/" << s.stars;
    LevelPassData data = KLBaseDataCenter::GetPassLevelData(s.level);
    EXPECT_TRUE(data.passed);
    EXPECT_EQ(data.stars, s.ratingAfter) << s.level << "/" << s.stars;
    EXPECT_EQ(KLBaseDataCenter::GetCurAllStarNum(), s.totalAfter) << s.level << "/" << s.stars;
  }
  EXPECT_EQ(storedText("PassLevel_2"), "Mg==");
  EXPECT_EQ(storedText("PassLevelStar_3"), "Mw==");
  EXPECT_EQ(storedText("CurAllStarNum"), "OQ==");
}

TEST_F(SaveFixture, StagesBeyondTheLastAreIgnored) {
  KLBaseDataCenter::init();
  // 121 directly follows the highest stage here, so without the upper limit it would be recorded
  // as a first pass.
  putInt("CurPassMaxLevelNum", 120);
  auto before = snapshot();
  KLBaseDataCenter::SavePassLevelData({121, true, 3});
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(KLBaseDataCenter::GetPassLevelData(120).passed);
  EXPECT_FALSE(KLBaseDataCenter::GetPassLevelData(121).passed);
  EXPECT_EQ(KLBaseDataCenter::GetPassLevelData(121).stars, 0);
}

TEST_F(SaveFixture, OnlyTheFirstPassOfStageFiveStartsTheTaskDays) {
  KLBaseDataCenter::init();
  putInt("CurPassMaxLevelNum", 4);
  EXPECT_EQ(KLBaseDataCenter::isInNewTaskDay(), -1);
  KLBaseDataCenter::SavePassLevelData({5, true, 2});
  // Day 68 counted from 0 and year 126 counted from 1900 give 10 March 2026.
  EXPECT_EQ(getInt("FirstLandedDayTime"), 68);
  EXPECT_EQ(getInt("FirstLandedYearTime"), 126);
  EXPECT_EQ(storedText("TodayIsLingQuIteam"), "MA==");
  EXPECT_EQ(KLBaseDataCenter::isInNewTaskDay(), 0);

  // If the better replay moved the start date, the index below would be 0 and not 2.
  eng::clock::advance(2 * 86400);
  KLBaseDataCenter::SavePassLevelData({5, true, 3});
  EXPECT_EQ(getInt("FirstLandedDayTime"), 68);
  EXPECT_EQ(KLBaseDataCenter::isInNewTaskDay(), 2);
}

TEST(StarRating, ThresholdsAreThirdsOfTheGoal) {
  // The third is an integer: 10000 / 3 = 3333, so one star starts at 3333 and two at 2 * 3333 =
  // 6666, while three need the full goal. With a goal of 2 both lower marks are 0, which a score
  // of -1 still misses.
  struct Case {
    int score, goal, stars;
  } cases[] = {
      {10000, 10000, 3}, {12000, 10000, 3}, {9999, 10000, 2}, {6666, 10000, 2}, {6665, 10000, 1},
      {3333, 10000, 1},  {3332, 10000, 0},  {0, 10000, 0},    {100, 100, 3},    {66, 100, 2},
      {65, 100, 1},      {33, 100, 1},      {32, 100, 0},
      // goals below 3 make the third 0: every score below the goal rates 2
      {0, 2, 2},         {1, 2, 2},         {2, 2, 3},        {0, 0, 3},        {-1, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KLBaseDataCenter::getStartNum(c.score, c.goal), c.stars) << c.score << " of " << c.goal;
}

}  // namespace
