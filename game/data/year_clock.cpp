#include "game/data/year_clock.h"

#include <limits>

#include "game/data/game_clock.h"

namespace kldata {

double yearSecondsOf(const std::tm& t) {
  return static_cast<double>((t.tm_yday - 1) * kSecondsPerDay + t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec);
}

double yearSecondNow() { return yearSecondsOf(gameNow().local); }

double yearSecondsElapsed(double stored, const std::tm& now) {
  const double nowSeconds = yearSecondsOf(now);
  const double lastYear = daysInYear(now.tm_year + 1900L - 1) * kSecondsPerDay;
  // Also false for NaN.
  if (!(stored <= lastYear)) return std::numeric_limits<double>::quiet_NaN();
  double elapsed = nowSeconds - stored;
  // Earlier in the year than the stored time: the year turned only when the
  // stored time lies in the last days of a year and now in the first of the
  // next.
  const bool yearTurned =
      nowSeconds < kYearTurnWindow - kSecondsPerDay && stored >= lastYear - kYearTurnWindow - kSecondsPerDay;
  if (elapsed < 0 && yearTurned) elapsed += lastYear;
  return elapsed;
}

bool isLeapYear(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInYear(long year) { return isLeapYear(year) ? 366 : 365; }

namespace {
// Leap years from year 1 up to and including y (proleptic Gregorian).
long long leapsThrough(long long y) {
  auto floorDiv = [](long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  return floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400);
}
}  // namespace

long long dayNumber(long long yearsSince1900, long long dayOfYear) {
  long long year = 1900 + yearsSince1900;
  return 365 * yearsSince1900 + leapsThrough(year - 1) - leapsThrough(1899) + dayOfYear;
}

}  // namespace kldata
