#pragma once
// The game's own time, which only moves forward, and the moments the save
// keeps on it.
//
// Every stored moment keeps two entries: its year-second time under its own
// name (the format older builds read and write) and beside it, under the
// same name followed by "Utc", its absolute time in whole seconds since the
// epoch. The absolute time is used when present and when it still reads as
// the year-second time beside it; otherwise (a save from before, or one an
// older build wrote to since) the year-second time counts as it always did.
//
// One rule holds for every timer: the game's now never goes back. A clock
// set back by less than a day leaves the game at the latest moment it has
// seen (kept in "LatestSeenTimeUtc") until the clock passes that moment
// again, so a step back gives nothing, opens nothing and takes nothing
// earned. A clock set back by a day or more is taken as right from then on;
// a stored moment later than it is brought back to it, so the count that
// moment started begins again and nothing comes of the step.
#include <ctime>
#include <string>

namespace kldata {

struct Moment {
  double utc;     // whole seconds since the epoch
  std::tm local;  // the local date and time of that moment
};

// The game's now; reading it keeps the high-water mark up to date.
Moment gameNow();
// The local date and time of another moment.
std::tm localAt(double utc);
// Seconds from now to the next local midnight; a whole day at midnight itself.
int secondsToMidnight();

// Stores a moment under `name` (year-seconds) and `name` + "Utc".
void writeMoment(const std::string& name, double utc);
// Stores a year-second time and the moment nearest to now that reads so.
void writeYearSeconds(const std::string& name, double yearSeconds, const Moment& now);
// Seconds from the moment stored under `name` to now; a stored moment later
// than now is brought to now (0). -1 when no clock can place it.
double secondsSinceMoment(const std::string& name, const Moment& now);

// The key of the absolute time beside `name`.
std::string utcName(const std::string& name);
// Whether an absolute time stored beside a day-of-year still reads as that
// day; a change to or from summer time since is allowed for.
bool readsAsDay(double utc, int dayOfYear);

}  // namespace kldata
