/*
 * Gives each test a settings store on a file in saveDir, which lives as long as the fixture, so a
 * second SetUp within a test reopens the same save.
 */
#include "tests/support/store_test.h"

#include "engine/services/clock.h"
#include "engine/services/file_utils.h"

namespace gbtest {

void StoreTest::SetUp() {
  EngineTest::SetUp();
  eng::files::setWritablePath(saveDir.path().string());
  eng::clock::setLocal(2026, 3, 10, 12, 0, 0);
  savePath_ = saveDir.file("settings.db");
  openStore();
}

void StoreTest::openStore() {
  std::string error;
  ASSERT_TRUE(eng::SettingsStore::openShared(savePath_, &error)) << error;
}

void StoreTest::relaunch() {
  eng::SettingsStore::closeShared();
  openStore();
}

std::map<std::string, std::string> StoreTest::snapshot() {
  std::map<std::string, std::string> out;
  // The kind is part of the value, so a changed type shows even when the text stays the same.
  for (const auto& e : store().entries()) out[e.key] = std::to_string(static_cast<int>(e.kind)) + ":" + e.text;
  return out;
}

}  // namespace gbtest
