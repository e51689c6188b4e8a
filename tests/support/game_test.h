#pragma once
// The fixture of the game's suites: the store fixture, plus the generated
// assets, the engine set up by the game's application object, the random
// source fixed to seed 7 and every sound recorded.
#include <string>
#include <vector>

#include "engine/services/audio.h"
#include "tests/support/store_test.h"

namespace gbtest {

// The tree the build generates (pictures, atlases, layouts, sounds).
std::string generatedAssets();

class GameTest : public StoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program started as a player starts it: the logo scene runs, one frame.
  void launch();

  // Effects played so far, by file, in order, and how often one played.
  std::vector<std::string> effects() const;
  int count(const std::string& effect) const;
  void clearSounds() { audio->clear(); }

  eng::RecordingAudio* audio = nullptr;
};

}  // namespace gbtest
