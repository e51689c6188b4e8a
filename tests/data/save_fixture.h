#pragma once
// A fresh save on a temporary file and a clock set by the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/services/clock.h"
#include "engine/services/settings_store.h"
#include "game/data/kl_base_data_center.h"

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "glazeberry-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/save.db";
    openStore();
    eng::clock::setLocal(2026, 3, 10, 12, 0, 0);
    KLBaseDataCenter::StageNum = 1;
  }

  void TearDown() override {
    eng::SettingsStore::closeShared();
    eng::clock::useSystem();
    std::filesystem::remove_all(dir_);
  }

  void openStore() {
    std::string error;
    ASSERT_TRUE(eng::SettingsStore::openShared(path_, &error)) << error;
  }

  // Closes the process and starts it again on the same file.
  void relaunch() {
    eng::SettingsStore::closeShared();
    openStore();
  }

  eng::SettingsStore& store() { return *eng::SettingsStore::shared(); }

  // The stored (Base64) text of an encoded entry.
  std::string storedText(const std::string& name) { return store().getStringForKey("Vodo" + name); }
  // Puts text into an encoded entry as it is, bypassing the encoder.
  void putStoredText(const std::string& name, const std::string& text) {
    store().setStringForKey("Vodo" + name, text);
  }
  void putInt(const std::string& name, int value) {
    KLBaseDataCenter::saveDataByKeyValue(name, std::to_string(value));
  }
  int getInt(const std::string& name) { return KLBaseDataCenter::loadDataByKey(name); }

  // Every entry as key -> kind and stored text, to see what an operation wrote.
  std::map<std::string, std::string> snapshot() {
    std::map<std::string, std::string> out;
    for (const auto& e : store().entries()) out[e.key] = std::to_string(static_cast<int>(e.kind)) + ":" + e.text;
    return out;
  }

  std::string dir_;
  std::string path_;
};
