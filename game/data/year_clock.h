#pragma once
// The local calendar as the save keeps it. Stored times are year-seconds:
// (day-of-year - 1) * 86400 + hour * 3600 + minute * 60 + second, with the
// day-of-year counted from 0 on 1 January. The count restarts every New Year.
#include <ctime>

namespace kldata {

double yearSecondsOf(const std::tm& local);
double yearSecondNow();

// Seconds from a stored year-second time to now. A stored time later than
// now lies in the previous year (the clock restarted at New Year): that
// year's length is added. -1 when it lies further ahead than that (a
// damaged value).
double secondsSince(double stored);

bool isLeapYear(long year);
int daysInYear(long year);

// Days from 1 January 1900 to the given day (years since 1900, day-of-year).
long long dayNumber(long long yearsSince1900, long long dayOfYear);

}  // namespace kldata
