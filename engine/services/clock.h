#pragma once
// The one clock the game reads local date and time from. Tests set it.
#include <cstdint>
#include <ctime>

namespace eng::clock {

// The current local time, as std::tm (tm_year since 1900, tm_yday from 0).
std::tm localNow();

// The local time at a moment given as seconds since the epoch: the
// machine's time zone, or on a set clock its offset now.
std::tm localAt(std::time_t utc);

// Freezes the clock at a local date and time (month 1..12, day 1..31),
// independent of the machine's time zone. Stays there until advanced.
// utcOffset is how far local time is ahead of UTC then, in seconds: a test
// moves local time back an hour and the offset with it for a change to
// winter time.
void setLocal(int year, int month, int day, int hour, int minute, int second, long utcOffset = 0);
// Moves a set clock forward (or back, when negative) by whole seconds. On
// the system clock it first freezes at the current local time.
void advance(long seconds);
// Back to the system clock.
void useSystem();

// Milliseconds since the epoch: the system's, or those of the set clock.
std::int64_t wallMillis();

}  // namespace eng::clock
