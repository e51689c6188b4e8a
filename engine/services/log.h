#pragma once
// One small logger for the whole program: a line per message on stderr.
// Debug lines are dropped unless the level is lowered; tests can capture
// or silence everything through a sink.
#include <functional>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

void log(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Messages below this level are dropped (Info by default).
void setLogLevel(LogLevel minimum);
LogLevel logLevel();

// Receives every message that passes the level in place of stderr; an empty
// sink restores stderr.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;
void setLogSink(LogSink sink);

}  // namespace eng
