/*
 * Reads the wall clock through a stored high-water mark and measures elapsed time against saved
 * moments. gameNow() supplies the Moment that the other functions compare with or write. A saved
 * moment is a pair of entries, and the absolute one is trusted only while it agrees with its local
 * partner.
 */
#include "game/data/game_clock.h"

#include <cmath>

#include "engine/services/clock.h"
#include "game/data/save_store.h"
#include "game/data/year_clock.h"

namespace kldata {

namespace {

constexpr const char* kLatestSeenKey = "LatestSeenTimeUtc";

// Summer time moves local time by an hour at most, in whole quarter hours.
constexpr double kLargestZoneStep = 3600;
constexpr double kZoneStepUnit = 900;

// An absolute time the clock can read: after 1970 and before the year 5000.
bool plausibleUtc(double utc) { return utc > 0 && utc < 9.5e10; }

bool readsAsYearSeconds(double utc, double yearSeconds) {
  if (!plausibleUtc(utc)) return false;
  const double step = yearSeconds - yearSecondsOf(localAt(utc));
  // A difference of 3600 passes as a zone change; 1000 fails, being no multiple of 900.
  return std::fabs(step) <= kLargestZoneStep && std::fmod(step, kZoneStepUnit) == 0;
}

}  // namespace

std::tm localAt(double utc) { return eng::clock::localAt(static_cast<std::time_t>(utc)); }

Moment gameNow() {
  const double onClock = std::floor(static_cast<double>(eng::clock::wallMillis()) / 1000);
  const double latest = readDouble(kLatestSeenKey);
  if (plausibleUtc(latest) && onClock < latest && latest - onClock < kSecondsPerDay) return {latest, localAt(latest)};
  if (onClock != latest) writeDouble(kLatestSeenKey, onClock);
  return {onClock, localAt(onClock)};
}

int secondsToMidnight() {
  const std::tm now = gameNow().local;
  return kSecondsPerDay - (now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec);
}

std::string utcName(const std::string& name) { return name + "Utc"; }

bool readsAsDay(double utc, int dayOfYear) {
  if (!plausibleUtc(utc)) return false;
  // A moment stored at 23:30 may now read as 00:30 the next day; the try one hour earlier still
  // finds its day.
  for (double step : {-kLargestZoneStep, 0.0, kLargestZoneStep})
    if (localAt(utc + step).tm_yday == dayOfYear) return true;
  return false;
}

void writeMoment(const std::string& name, double utc) {
  writeDouble(name, yearSecondsOf(localAt(utc)));
  writeDouble(utcName(name), utc);
}

void writeYearSeconds(const std::string& name, double yearSeconds, const Moment& now) {
  double ahead = yearSeconds - yearSecondsOf(now.local);
  // The nearest moment: a time far later in the year is last year's, one
  // far earlier next year's.
  const long year = now.local.tm_year + 1900L;
  // Days times 43200 is half a year in seconds. After a 365-day year, 31534800 ahead becomes
  // -1200: twenty minutes ago, across New Year.
  if (ahead > daysInYear(year - 1) * 43200.0) ahead -= daysInYear(year - 1) * kSecondsPerDay;
  if (ahead < -daysInYear(year) * 43200.0) ahead += daysInYear(year) * kSecondsPerDay;
  writeDouble(name, yearSeconds);
  writeDouble(utcName(name), now.utc + ahead);
}

double secondsSinceMoment(const std::string& name, const Moment& now) {
  const double yearSeconds = readDouble(name);
  const double utc = readDouble(utcName(name));
  const double elapsed =
      readsAsYearSeconds(utc, yearSeconds) ? now.utc - utc : yearSecondsElapsed(yearSeconds, now.local);
  // Tested first, since NaN fails the comparison below and would be returned as elapsed time.
  if (std::isnan(elapsed)) return -1;
  if (elapsed < 0) {
    writeMoment(name, now.utc);
    return 0;
  }
  return elapsed;
}

}  // namespace kldata
