#pragma once
// The panels as a player meets them: the program started at the logo on a save prepared for
// the case, the map tapped open (or a stage entered as the level start hands it over), and
// every panel reached and worked by tapping widget names.
#include <string>

#include "game/map/kl_map_scene.h"
#include "tests/play/play_fixture.h"

namespace gbtest {

// What the save holds besides the progress.
struct Purse {
  int stamina = 25;
  int diamonds = 0;
  int gold = 0;
};

class PanelTest : public PlayTest {
 protected:
  // The program launched on a save whose next stage is `stage` (every one before it passed
  // and taught) holding `purse`, the logo tapped, the map taking taps.
  void openMapAt(int stage, Purse purse = {});
  // The same save, but straight into a game of `stage` with no start items.
  void openGameAt(int stage, Purse purse = {});
  // The level start panel of a stage, opened by its marker.
  ::testing::AssertionResult tapMarker(int stage);
  // In a game: once it plays, the pause panel and the level start over it by its restart.
  ::testing::AssertionResult restartFromPause();

  static KLMapScene* map() { return KLMapScene::Instance; }
  // A label's text as the player reads it, or a note that it is not shown.
  static std::string text(const std::string& path);
  static bool shown(const std::string& path) { return find(path) != nullptr; }

  static int stamina();
  static int diamonds();
  static int gold();
  static int owned(const std::string& item);

 private:
  void fill(Purse purse);
};

}  // namespace gbtest
