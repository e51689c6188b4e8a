#pragma once
// Countdowns as the panels show them.
#include <string>

namespace klpanels {

// Hours, minutes and seconds, two digits each, joined by ":" ("01:01:01");
// hours are not capped. A negative count reads 00:00:00.
std::string hoursMinutesSeconds(int seconds);

}  // namespace klpanels
