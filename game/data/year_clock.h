#pragma once
// The local calendar as the save keeps it. Stored times are year-seconds:
// (day-of-year - 1) * 86400 + hour * 3600 + minute * 60 + second, with the
// day-of-year counted from 0 on 1 January. The count restarts every New Year.
#include <ctime>

namespace kldata {

inline constexpr int kSecondsPerDay = 86400;

double yearSecondsOf(const std::tm& local);
// The year-second time of the game's now (game_clock.h).
double yearSecondNow();

// How far on either side of New Year a stored time and now may lie for a
// stored time later in the year than now to count as last year's.
inline constexpr double kYearTurnWindow = 31.0 * kSecondsPerDay;

// Seconds from a stored year-second time to the local time now, for a time
// stored without its absolute one. A stored time later than now lies in the
// previous year when it falls in that year's last 31 days and now in this
// year's first 31 (the clock restarted at New Year): that year's length is
// added. Any other stored time later than now gives a negative count (the
// clock set back); NaN when the stored time lies beyond any year (a damaged
// value).
double yearSecondsElapsed(double stored, const std::tm& now);

bool isLeapYear(long year);
int daysInYear(long year);

// Days from 1 January 1900 to the given day (years since 1900, day-of-year).
long long dayNumber(long long yearsSince1900, long long dayOfYear);

}  // namespace kldata
