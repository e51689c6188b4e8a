#include "engine/services/clock.h"

#include <sys/time.h>

#include <optional>

namespace eng::clock {
namespace {

// A set clock keeps local time as seconds counted as if it were UTC, so that
// gmtime_r gives the broken-down local time without any time-zone rules;
// gOffset turns it into the absolute time.
std::optional<std::time_t> gFixed;
long gOffset = 0;

}  // namespace

std::tm localNow() {
  std::tm out{};
  if (gFixed) {
    gmtime_r(&*gFixed, &out);
  } else {
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &out);
  }
  return out;
}

std::tm localAt(std::time_t utc) {
  std::tm out{};
  if (gFixed) {
    std::time_t local = utc + gOffset;
    gmtime_r(&local, &out);
  } else {
    localtime_r(&utc, &out);
  }
  return out;
}

void setLocal(int year, int month, int day, int hour, int minute, int second, long utcOffset) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  gFixed = timegm(&t);
  gOffset = utcOffset;
}

void advance(long seconds) {
  if (!gFixed) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    gFixed = timegm(&local);
    gOffset = static_cast<long>(*gFixed - now);
  }
  *gFixed += seconds;
}

void useSystem() { gFixed.reset(); }

std::int64_t wallMillis() {
  if (gFixed) return static_cast<std::int64_t>(*gFixed - gOffset) * 1000;
  timeval tv{};
  gettimeofday(&tv, nullptr);
  return static_cast<std::int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

}  // namespace eng::clock
