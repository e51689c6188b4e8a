/*
 * Formats a printf-style message and hands it to the installed sink, or to stderr when there is
 * none. Messages below the minimum level return before any formatting.
 */
#include "engine/services/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace eng {
namespace {

LogLevel gMinimum = LogLevel::Info;
LogSink gSink;

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void log(LogLevel level, const char* tag, const char* fmt, ...) {
  if (level < gMinimum) return;
  va_list args;
  va_start(args, fmt);
  va_list again;
  // The measuring pass below uses up args, so the pass that writes needs its own copy.
  va_copy(again, args);
  int size = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  // A formatting error gives a negative size and so an empty message, which is still delivered.
  std::string message(size > 0 ? size : 0, '\0');
  if (size > 0) std::vsnprintf(message.data(), message.size() + 1, fmt, again);
  va_end(again);
  if (gSink) {
    gSink(level, tag, message);
  } else {
    std::fprintf(stderr, "%s [%s] %s\n", levelName(level), tag, message.c_str());
  }
}

void setLogLevel(LogLevel minimum) { gMinimum = minimum; }
LogLevel logLevel() { return gMinimum; }
void setLogSink(LogSink sink) { gSink = std::move(sink); }

}  // namespace eng
