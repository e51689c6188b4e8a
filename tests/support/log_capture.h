/*
 * Lowers the global log level and installs a sink for the life of one object; the destructor
 * restores the level but clears the sink, without putting an earlier one back.
 */
#pragma once
// Collects every log line while alive, at every level (debug included).
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/log.h"

namespace gbtest {

class LogCapture {
 public:
  LogCapture() : level_(eng::logLevel()) {
    eng::setLogLevel(eng::LogLevel::Debug);
    eng::setLogSink([this](eng::LogLevel, std::string_view tag, std::string_view message) {
      lines_.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  ~LogCapture() {
    eng::setLogSink(nullptr);
    eng::setLogLevel(level_);
  }
  // The sink holds this object's address, and a copy's destructor would clear the sink too early.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  eng::LogLevel level_;
  std::vector<std::string> lines_;
};

}  // namespace gbtest
