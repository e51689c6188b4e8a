// Run by the build: builds the sample stage in the editor and plays it, which exports it,
// then leaves the save at the path given. The build reads it back with glazeberry-save
// --stages into stage-table text that the round-trip test compiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "tests/editor/editor_fixture.h"

namespace {

std::string gSaveOut;

class SampleExport : public edtest::EditorTest {};

TEST_F(SampleExport, PlayExportsTheSampleStage) {
  openEditor();
  buildSampleStage();
  press("Play");
  ASSERT_NE(hud(), nullptr);
  // Closed, so that the file holds everything without its journal.
  eng::SettingsStore::closeShared();
  std::filesystem::copy_file(savePath(), gSaveOut, std::filesystem::copy_options::overwrite_existing);
  openStore();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: editor_sample_export <save to write>\n";
    return 2;
  }
  gSaveOut = argv[1];
  return RUN_ALL_TESTS();
}
