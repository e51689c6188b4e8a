#pragma once
// Reads a player's save and describes every entry in plain words, for
// support and debugging. Never writes to the save.
#include <ostream>
#include <string>

#include "engine/services/settings_store.h"

namespace save_inspector {

// One line per entry, ordered by key: encoded counters decoded to their
// integer, raw entries as typed.
void describeSave(const eng::SettingsStore& store, std::ostream& out);

// Opens a private copy of the save at path and describes it. On failure
// returns false with one line naming the file and the cause.
bool inspectSave(const std::string& path, std::ostream& out, std::string* error);

}  // namespace save_inspector
