#pragma once
// The world map as a player meets it: the program started, the logo tapped,
// the save on a temporary file and the clock set by the test. Panels that
// have no class yet are stood in for by recording panels on real layouts, so
// that what the map decides to open, and when, can be seen.
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_panel.h"
#include "tests/support/game_test.h"

namespace gbtest {

// A hosted panel opening: which, for what stage, on which frame.
struct Opened {
  MapPanel panel;
  int stage;
  unsigned long frame;
};
inline std::vector<Opened> openedPanels;

const char* layoutOf(MapPanel panel);

// Stands in for a panel class that has not landed: it opens that panel's
// layout and records the opening.
template <MapPanel P>
class KLRecordingPanel : public KLPanel<KLRecordingPanel<P>> {
 public:
  static eng::Node* make() { return eng::createWithInit<KLRecordingPanel>(); }
  static eng::Node* open(const MapPanelRequest& request) {
    openedPanels.push_back({P, request.stage, eng::Director::getInstance()->getTotalFrames()});
    auto* panel = KLPanel<KLRecordingPanel<P>>::Instance;
    return panel ? panel->openLayout(layoutOf(P)) : nullptr;
  }
  void close() { this->closeLayout(0.03f); }
};

// The map hosts a recording panel for P while this lives.
template <MapPanel P>
class Hosted {
 public:
  Hosted() : previous_(klpanels::hostPanel(P, {&KLRecordingPanel<P>::make, &KLRecordingPanel<P>::open})) {}
  ~Hosted() { klpanels::hostPanel(P, previous_); }
  Hosted(const Hosted&) = delete;
  Hosted& operator=(const Hosted&) = delete;

 private:
  MapPanelHost previous_;
};

class MapTest : public GameTest {
 protected:
  void SetUp() override;

  // The program started and the logo tapped: the map of the stored progress.
  void openMap();
  // Stages 1 to last passed with that many stars each, as the win panel stores them, and
  // the daily-task tutorial seen.
  static void pass(int last, int stars = 3);
  // Back on a new map from a won stage, as the end panels return: the new
  // map first, then its walk.
  static void returnFromWin(bool walk, bool openPanel, bool guideOnWonStage);
  // The clock and the frames together, one second at a time.
  static void live(int seconds);

  // What the save file holds, as another process would read it: what a
  // kill now would leave.
  int intOnDisk(const std::string& name);
  double doubleOnDisk(const std::string& key);

  static KLMapScene* map() { return KLMapScene::Instance; }
  static eng::Node* marker(int stage);
  // Where the guide stands on a marker.
  static eng::Vec2 guideOn(int stage);
  static eng::Node* guide();
  static eng::Node* ring();
  static bool markerOpen(int stage);
  static std::string text(const std::string& path);
  // Openings of that panel so far.
  static std::vector<Opened> opened(MapPanel panel);
};

}  // namespace gbtest
