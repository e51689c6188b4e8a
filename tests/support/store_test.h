#pragma once
// The engine fixture with a save on a temporary file and the clock set to
// 10 March 2026 12:00.
#include <map>
#include <string>

#include "engine/services/settings_store.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_dir.h"

namespace gbtest {

class StoreTest : public EngineTest {
 protected:
  void SetUp() override;

  // The store closed and opened again on the same file: a new process.
  void relaunch();

  eng::SettingsStore& store() { return *eng::SettingsStore::shared(); }
  const std::string& savePath() const { return savePath_; }
  // Every entry as key -> kind and stored text, to see what an operation wrote.
  std::map<std::string, std::string> snapshot();

  // Opens the shared store on the test's file.
  void openStore();

  TempDir saveDir;

 private:
  std::string savePath_;
};

}  // namespace gbtest
