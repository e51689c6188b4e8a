#pragma once
// The command line of glazeberry-report.
#include <optional>
#include <string>
#include <vector>

#include "tools/playtest/players.h"

namespace level_report {

struct ReportOptions {
  std::vector<int> stages;  // in ascending order, each once
  playtest::PlayerKind player = playtest::PlayerKind::Greedy;
  int plays = 100;
  int jobs = 0;  // 0: every core
  std::string outDir = "level-report";
  double movePace = 3.0;
  bool useItems = false;
  playtest::PlayerSettings playerSettings;
  bool help = false;
};

// Parses the arguments after the program name; on a bad one, nullopt and a one-line message
// in `error`.
std::optional<ReportOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

// "1-120", "3", "1-10,39,79": stage numbers 1..120; nullopt for anything else.
std::optional<std::vector<int>> parseStageList(const std::string& text);

extern const char* const kUsage;

}  // namespace level_report
