#pragma once
// Reads a player's save and describes every entry in plain words, for
// support and debugging. Never writes to the save.
#include <functional>
#include <ostream>
#include <string>

#include "engine/services/settings_store.h"

namespace save_inspector {

// One line per entry, ordered by key: encoded counters decoded to their
// integer, raw entries as typed.
void describeSave(const eng::SettingsStore& store, std::ostream& out);

// Opens a private copy of the save at path and hands it to `read`. On
// failure returns false with one line naming the file and the cause.
bool readSaveCopy(const std::string& path, const std::function<void(const eng::SettingsStore&)>& read,
                  std::string* error);

// Describes the save at path (describeSave on a private copy).
bool inspectSave(const std::string& path, std::ostream& out, std::string* error);

}  // namespace save_inspector
