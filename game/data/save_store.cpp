/*
 * Wraps the engine's settings store with raw typed entries, encoded integers and grouped flushing.
 * loadInt and saveInt go through KLBaseDataCenter, which applies the codec and comes back here
 * through readText, writeText and flush. All flushes pass one counter of open scopes, so code that
 * calls the store's own flush would break the grouping.
 */
#include "game/data/save_store.h"

#include "engine/services/settings_store.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/stored_int.h"

namespace kldata {

namespace {
// Fetched anew at each use and tested for null by the callers, so no pointer is kept here.
eng::SettingsStore* store() { return eng::SettingsStore::shared(); }
// OneFlush scopes alive now.
int openScopes = 0;
}  // namespace

std::string readText(const std::string& key) { return store() ? store()->getStringForKey(key) : ""; }
void writeText(const std::string& key, const std::string& value) {
  if (store()) store()->setStringForKey(key, value);
}
bool readBool(const std::string& key) { return store() && store()->getBoolForKey(key); }
void writeBool(const std::string& key, bool value) {
  if (store()) store()->setBoolForKey(key, value);
}
float readFloat(const std::string& key) { return store() ? store()->getFloatForKey(key) : 0.0f; }
void writeFloat(const std::string& key, float value) {
  if (store()) store()->setFloatForKey(key, value);
}
double readDouble(const std::string& key) { return store() ? store()->getDoubleForKey(key) : 0.0; }
void writeDouble(const std::string& key, double value) {
  if (store()) store()->setDoubleForKey(key, value);
}
void flush() {
  if (openScopes == 0 && store()) store()->flush();
}

OneFlush::OneFlush() { ++openScopes; }

OneFlush::~OneFlush() {
  // The count drops before flush() is called, because flush() does nothing while it is above 0.
  // With two nested scopes the inner end goes from 2 to 1 and writes nothing; the outer one
  // reaches 0 and flushes.
  if (--openScopes == 0) flush();
}

std::string encodedKey(const std::string& name) { return "Vodo" + name; }

int loadInt(const std::string& name) { return KLBaseDataCenter::loadDataByKey(name); }

void saveInt(const std::string& name, int value) { KLBaseDataCenter::saveDataByKeyValue(name, decimal(value)); }

int addToInt(const std::string& name, long long delta) {
  // The delta is a long long so that a negated int amount always fits.
  int value = addClamped(loadInt(name), delta);
  saveInt(name, value);
  return value;
}

}  // namespace kldata
