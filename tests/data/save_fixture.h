#pragma once
// A fresh save on a temporary file and a clock set by the test (the shared
// store fixture), with the encoded entries at hand.
#include <string>

#include "engine/services/clock.h"
#include "game/data/kl_base_data_center.h"
#include "tests/support/store_test.h"

class SaveFixture : public gbtest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    dir_ = saveDir.path().string();
    path_ = savePath();
  }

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

  std::string dir_;
  std::string path_;
};
