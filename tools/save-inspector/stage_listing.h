#pragma once
// The stages the stage editor exported into a save, as stage-table text ready to paste into
// the game's stage files: for each stage a comment line and its five lines, in table order.
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/settings_store.h"

namespace save_inspector {

// Prints every complete, well-formed exported stage, by stage number. Each stage that cannot
// be printed (a line missing, not a stage-table line, or not the stage's size) is left out
// with one line in `problems`. Returns the number of stages printed.
int listStages(const eng::SettingsStore& store, std::ostream& out, std::vector<std::string>& problems);

}  // namespace save_inspector
