/*
 * Splits a count of seconds into clock text: 7325 gives 02:02:05, and even the largest int fits
 * the buffer.
 */
#include "game/panels/countdown_text.h"

#include <algorithm>
#include <cstdio>

namespace klpanels {

std::string hoursMinutesSeconds(int seconds) {
  seconds = std::max(seconds, 0);
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return text;
}

}  // namespace klpanels
