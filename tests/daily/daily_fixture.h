#pragma once
// The calendar, gate and inventory panels as a player meets them: the map
// of a save on a temporary file, the clock set, and taps by widget names.
#include <string>

#include "tests/map/map_fixture.h"

namespace gbtest {

class DailyTest : public MapTest {
 protected:
  // The map built and taking taps (its first second).
  void mapReady();
  // A tap on a shown widget, then enough frames for what it opened to pop in.
  void press(const std::string& path);

  static void put(const std::string& name, int value);
  // How many the player owns of an item or currency, as stored.
  static int owned(const std::string& id);
  static int stored(const std::string& name);
  // Shown texts by path; "(path not shown)" when none is.
  static std::string bmText(const std::string& path);
  // The picture an image shows, by path below `root`, shown or not.
  static std::string pictureOf(eng::Node* root, const std::string& path);
  // A button by path below `root`: it takes touches and looks bright.
  static bool active(eng::Node* root, const std::string& path);
  static bool shownBelow(eng::Node* root, const std::string& path);
  int clicks() { return count("clickbutten.mp3"); }
};

}  // namespace gbtest
