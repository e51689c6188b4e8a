#pragma once
// The local calendar as the save keeps it. Stored times are year-seconds:
// (day-of-year - 1) * 86400 + hour * 3600 + minute * 60 + second, with the
// day-of-year counted from 0 on 1 January. The count restarts every New Year.
#include <ctime>

namespace kldata {

double yearSecondsOf(const std::tm& local);
double yearSecondNow();

// How far on either side of New Year a stored time and now may lie for a
// stored time later in the year than now to count as last year's.
inline constexpr double kYearTurnWindow = 31 * 86400.0;

// Seconds from a stored year-second time to now. A stored time later than
// now lies in the previous year when it falls in that year's last 31 days
// and now in this year's first 31 (the clock restarted at New Year): that
// year's length is added. Any other stored time later than now is a clock
// set back: 0, the count starts again from now. -1 when the stored time lies
// beyond any year (a damaged value).
double secondsSince(double stored);

bool isLeapYear(long year);
int daysInYear(long year);

// Days from 1 January 1900 to the given day (years since 1900, day-of-year).
long long dayNumber(long long yearsSince1900, long long dayOfYear);

}  // namespace kldata
