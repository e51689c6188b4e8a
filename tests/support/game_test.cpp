/*
 * Builds the game's fixture on top of the store fixture and reads played effects back from a
 * recorder that the engine owns.
 */
#include "tests/support/game_test.h"

#include <memory>

#include "engine/services/file_utils.h"
#include "engine/services/random.h"
#include "game/map/kl_app_delegate.h"

namespace gbtest {

std::string generatedAssets() { return GB_GENERATED_ASSETS; }

void GameTest::SetUp() {
  // Must come first: it resets the engine, and the asset root, seed and audio below are set on
  // that fresh state.
  StoreTest::SetUp();
  eng::files::setAssetRoot(generatedAssets());
  KLAppDelegate::setUpEngine();
  eng::rng::setFixedSeed(7);
  eng::rng::reseed();
  auto recording = std::make_unique<eng::RecordingAudio>();
  // Taken before the move, which leaves recording null.
  audio = recording.get();
  eng::setAudio(std::move(recording));
}

void GameTest::TearDown() {
  // The recorder belongs to the engine, so the borrowed pointer is dropped before the base resets
  // it.
  audio = nullptr;
  StoreTest::TearDown();
}

void GameTest::launch() {
  KLAppDelegate().applicationDidFinishLaunching();
  frames(1);
}

std::vector<std::string> GameTest::effects() const {
  std::vector<std::string> out;
  for (const eng::AudioCall& call : audio->calls())
    if (call.op == eng::AudioCall::PlayEffect) out.push_back(call.file);
  return out;
}

int GameTest::count(const std::string& effect) const {
  int n = 0;
  for (const std::string& file : effects()) n += file == effect;
  return n;
}

}  // namespace gbtest
