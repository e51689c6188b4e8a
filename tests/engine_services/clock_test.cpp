/*
 * Tests the engine clock, which either follows the machine or stands at a set local time that
 * moves only by advance(). Each test first builds a TimeZone, whose destructor puts back both the
 * TZ variable and the system clock, so no set time leaks into the next test. Results are checked
 * as calendar fields through expectTm, or as seconds and milliseconds since 1970.
 */
#include "engine/services/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace {

// Runs the body under a time zone and restores the machine's afterwards.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    const char* old = getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", tz, 1);
    // Makes the C library reread TZ; localtime_r need not do so by itself.
    tzset();
  }
  ~TimeZone() {
    // An unset TZ and an empty one can mean different zones, so the two are restored differently.
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    eng::clock::useSystem();
  }

 private:
  bool had_ = false;
  std::string old_;
};

// Years and months are as people write them, but yday counts from 0 at 1 January and wday from 0
// at Sunday: 15 June 2025 is yday 165, wday 0.
struct Expect {
  int year, month, day, hour, minute, second, yday, wday;
};

void expectTm(const std::tm& t, const Expect& e) {
  EXPECT_EQ(t.tm_year + 1900, e.year);
  EXPECT_EQ(t.tm_mon + 1, e.month);
  EXPECT_EQ(t.tm_mday, e.day);
  EXPECT_EQ(t.tm_hour, e.hour);
  EXPECT_EQ(t.tm_min, e.minute);
  EXPECT_EQ(t.tm_sec, e.second);
  EXPECT_EQ(t.tm_yday, e.yday);
  EXPECT_EQ(t.tm_wday, e.wday);
}

TEST(Clock, ASetLocalTimeIsTheSameInEveryTimeZoneAndAdvancesAcrossYearsAndLeapDays) {
  struct Case {
    const char* name;
    int y, mo, d, h, mi, s;
    long advance;
    Expect expect;
  } cases[] = {
      {"plain", 2025, 6, 15, 12, 30, 45, 0, {2025, 6, 15, 12, 30, 45, 165, 0}},
      {"new year's eve, common year", 2023, 12, 31, 23, 59, 59, 0, {2023, 12, 31, 23, 59, 59, 364, 0}},
      {"new year's eve, leap year", 2024, 12, 31, 23, 59, 59, 0, {2024, 12, 31, 23, 59, 59, 365, 2}},
      {"one second into the new year", 2024, 12, 31, 23, 59, 59, 1, {2025, 1, 1, 0, 0, 0, 0, 3}},
      {"leap day", 2024, 2, 28, 12, 0, 0, 86400, {2024, 2, 29, 12, 0, 0, 59, 4}},
      {"1 March, leap year", 2000, 2, 29, 0, 0, 0, 86400, {2000, 3, 1, 0, 0, 0, 60, 3}},
      {"1 March, century without leap day", 2100, 2, 28, 0, 0, 0, 86400, {2100, 3, 1, 0, 0, 0, 59, 1}},
      {"back across the new year", 2026, 1, 1, 0, 0, 30, -60, {2025, 12, 31, 23, 59, 30, 364, 3}},
      {"an hour that a summer-time switch skips", 2024, 3, 31, 2, 30, 0, 0, {2024, 3, 31, 2, 30, 0, 90, 0}},
      {"an hour that a winter-time switch repeats", 2024, 10, 27, 2, 30, 0, 3600, {2024, 10, 27, 3, 30, 0, 300, 0}},
  };
  for (const char* tz : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "NZST-12NZDT,M9.5.0,M4.1.0/3", "EST5EDT"}) {
    TimeZone zone(tz);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(tz) + ": " + c.name);
      // Setting the time anew for each case discards what the previous case advanced.
      eng::clock::setLocal(c.y, c.mo, c.d, c.h, c.mi, c.s);
      eng::clock::advance(c.advance);
      expectTm(eng::clock::localNow(), c.expect);
    }
  }
}

TEST(Clock, TheSystemClockIsTheMachinesLocalTime) {
  TimeZone zone("NZST-12NZDT,M9.5.0,M4.1.0/3");
  // A set time is put in place first, so that useSystem() has something to undo.
  eng::clock::setLocal(2020, 1, 1, 0, 0, 0);
  eng::clock::useSystem();
  std::time_t before = std::time(nullptr);
  std::tm now = eng::clock::localNow();
  std::time_t after = std::time(nullptr);
  std::time_t got = std::mktime(&now);
  EXPECT_GE(got, before);
  EXPECT_LE(got, after);
}

TEST(Clock, AdvancingTheSystemClockFreezesItFromNow) {
  TimeZone zone("EST5EDT");
  std::time_t start = std::time(nullptr);
  eng::clock::advance(3600);
  std::tm later = eng::clock::localNow();
  std::time_t got = std::mktime(&later);
  // The clock is read after start, so the result may exceed one hour by a little; two seconds are
  // allowed for that.
  EXPECT_GE(got, start + 3600);
  EXPECT_LE(got, start + 3602);
}

TEST(Clock, WallMillisFollowTheSetClock) {
  TimeZone zone("UTC0");
  eng::clock::setLocal(1970, 1, 2, 0, 0, 1);
  // One whole day and one second: (86400 + 1) × 1000.
  EXPECT_EQ(eng::clock::wallMillis(), 86401000);
  eng::clock::advance(2);
  EXPECT_EQ(eng::clock::wallMillis(), 86403000);
}

TEST(Clock, AnOffsetPlacesTheSetLocalTimeOnTheAbsoluteClock) {
  TimeZone zone("UTC0");
  // 02:30 summer time, then 02:10 winter time forty minutes later.
  eng::clock::setLocal(2026, 10, 25, 2, 30, 0, 7200);
  const std::int64_t summer = eng::clock::wallMillis();
  // 02:30 at an offset of 7200 seconds is 00:30 on the absolute clock, 1800 seconds into the day.
  EXPECT_EQ(summer / 1000 % 86400, 30 * 60);
  eng::clock::setLocal(2026, 10, 25, 2, 10, 0, 3600);
  // 02:10 at an offset of 3600 is 01:10 absolute, so 40 minutes have passed although the local
  // time went back by 20.
  EXPECT_EQ(eng::clock::wallMillis() - summer, 40 * 60 * 1000);
  // localAt uses the offset set last, 3600: 00:30 plus 2400 seconds is 01:10 absolute, shown as
  // 02:10.
  expectTm(eng::clock::localAt(summer / 1000 + 2400), {2026, 10, 25, 2, 10, 0, 297, 0});
}

TEST(Clock, FreezingTheSystemClockKeepsTheAbsoluteTime) {
  TimeZone zone("NZST-12NZDT,M9.5.0,M4.1.0/3");
  eng::clock::useSystem();
  const std::int64_t before = eng::clock::wallMillis();
  // Advancing by zero still switches from the running clock to a frozen one, without moving the
  // time.
  eng::clock::advance(0);
  EXPECT_NEAR(static_cast<double>(eng::clock::wallMillis()), static_cast<double>(before), 2000);
  const std::time_t now = eng::clock::wallMillis() / 1000;
  std::tm system{};
  localtime_r(&now, &system);
  std::tm set = eng::clock::localAt(now);
  // timegm reads both sets of fields as UTC, so equal results mean the same local date and time
  // whatever the zone.
  EXPECT_EQ(timegm(&set), timegm(&system));
}

}  // namespace
