/*
 * Checks the logger's level filter, its handling of long messages and its fallback to standard
 * error. Level and sink are process-wide, so the tests put them back, either by hand or through
 * LogCapture, and the first test requires the default level on entry.
 */
#include "engine/services/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::LogLevel;

TEST(Log, DebugIsQuietByDefaultAndTheLevelFiltersTheRest) {
  ASSERT_EQ(eng::logLevel(), LogLevel::Info);
  std::vector<std::string> seen;
  // The sink holds a reference to seen, so it has to be removed before seen goes out of scope.
  eng::setLogSink([&](LogLevel, std::string_view tag, std::string_view message) {
    seen.push_back(std::string(tag) + "|" + std::string(message));
  });
  eng::log(LogLevel::Debug, "main", "start %d", 1);
  eng::log(LogLevel::Info, "main", "info %s", "two");
  eng::setLogLevel(LogLevel::Error);
  eng::log(LogLevel::Warn, "files", "dropped");
  eng::log(LogLevel::Error, "store", "kept");
  eng::setLogLevel(LogLevel::Debug);
  eng::log(LogLevel::Debug, "main", "now shown");
  eng::setLogLevel(LogLevel::Info);
  eng::setLogSink(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"main|info two", "store|kept", "main|now shown"}));
}

TEST(Log, LongMessagesArriveWhole) {
  gbtest::LogCapture log;
  std::string big(10000, 'x');
  eng::log(LogLevel::Warn, "t", "%s-%s", big.c_str(), "end");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "t: " + big + "-end");
}

TEST(Log, WithoutASinkALineGoesToStandardError) {
  gbtest::TempDir dir;
  std::FILE* file = std::fopen(dir.file("stderr").c_str(), "w");
  ASSERT_NE(file, nullptr);
  // Flushing before each switch of descriptor 2 keeps earlier output out of the file and the
  // tested line in it.
  std::fflush(stderr);
  int saved = dup(2);
  dup2(fileno(file), 2);
  eng::log(LogLevel::Warn, "files", "asset not found: \"%s\"", "a.png");
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(file);
  EXPECT_EQ(gbtest::readFile(dir.file("stderr")), "warning [files] asset not found: \"a.png\"\n");
}

}  // namespace
