#pragma once
// The one clock the game reads local date and time from. Tests set it.
#include <cstdint>
#include <ctime>

namespace eng::clock {

// The current local time, as std::tm (tm_year since 1900, tm_yday from 0).
std::tm localNow();

// Freezes the clock at a local date and time (month 1..12, day 1..31),
// independent of the machine's time zone. Stays there until advanced.
void setLocal(int year, int month, int day, int hour, int minute, int second);
// Moves a set clock forward (or back, when negative) by whole seconds. On
// the system clock it first freezes at the current local time.
void advance(long seconds);
// Back to the system clock.
void useSystem();

// Milliseconds of the wall clock, for seeding: the system's time since the
// epoch, or the set local time read as if it were UTC.
std::int64_t wallMillis();

}  // namespace eng::clock
