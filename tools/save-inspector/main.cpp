// glazeberry-save: prints every entry of a player's save with its value, or the stages the
// stage editor exported into it as stage-table text.
#include <iostream>
#include <string>
#include <vector>

#include "tools/save-inspector/save_report.h"
#include "tools/save-inspector/stage_listing.h"

namespace {

const char kUsage[] =
    "usage: glazeberry-save <save file>\n"
    "       glazeberry-save --stages <save file>\n"
    "Prints every key of the save with its value; with --stages, the stages the stage editor\n"
    "exported, as lines to paste into the stage files. The save is not changed.\n";

int fail(const std::string& message) {
  std::cerr << "glazeberry-save: " << message << "\n";
  return 1;
}

// The listing goes to standard output and the problems to standard error, so the output can be
// redirected straight into a file. One bad stage does not hold back the good ones, but it makes
// the exit status 1.
int printStages(const std::string& path) {
  std::vector<std::string> problems;
  std::string error;
  int printed = 0;
  // The callback runs before readSaveCopy returns and the store is gone afterwards, so the
  // printing has to happen inside it.
  const bool read = save_inspector::readSaveCopy(
      path, [&](const eng::SettingsStore& store) { printed = save_inspector::listStages(store, std::cout, problems); },
      &error);
  if (!read) return fail(error);
  for (const std::string& problem : problems) std::cerr << "glazeberry-save: " << path << ": " << problem << "\n";
  if (printed == 0 && problems.empty()) std::cerr << "glazeberry-save: " << path << ": no exported stages\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 2 && args[0] == "--stages") return printStages(args[1]);
  // A single argument that still begins with two dashes is an unknown option, or --stages without
  // its path. Status 2 marks wrong usage, 1 a failed run.
  if (args.size() != 1 || args[0].starts_with("--")) {
    std::cerr << kUsage;
    return 2;
  }
  std::string error;
  if (!save_inspector::inspectSave(args[0], std::cout, &error)) return fail(error);
  return 0;
}
