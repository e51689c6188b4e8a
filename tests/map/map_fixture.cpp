/*
 * Sets up stored progress, starts the program and reads back what the map shows. A test stores its
 * stages with pass(), opens a map with openMap(), or with launch() and returnFromWin(), and then
 * alternates running time and queries. The queries look their nodes up anew on each call, so they
 * follow a replaced scene. Panel openings collect in one global list, which SetUp empties because
 * it outlives a test.
 */
#include "tests/map/map_fixture.h"

#include "engine/services/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/services/settings_store.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_base_tools.h"
#include "game/data/stored_int.h"

namespace gbtest {

const char* layoutOf(MapPanel panel) {
  switch (panel) {
    case MapPanel::GuanKa: return "GameCsd/MainUI_Guanka.csb";
    case MapPanel::MagicDoor: return "GameCsd/MainUI_MagicDoor.csb";
    default: return "GameCsd/MainUI_Feedback.csb";
  }
}

void MapTest::SetUp() {
  GameTest::SetUp();
  openedPanels.clear();
}

void MapTest::openMap() {
  launch();
  tapAt({240, 400});
}

void MapTest::pass(int last, int stars) {
  KLBaseDataCenter::init();  // the first run's save, when there is none yet
  for (int stage = 1; stage <= last; ++stage) KLBaseDataCenter::SavePassLevelData({stage, true, stars});
  // Seen on the first map after stage 5; it would hold these maps' buttons.
  KLBaseDataCenter::setXinShouTaskGameTeach();
}

void MapTest::returnFromWin(bool walk, bool openPanel, bool guideOnWonStage) {
  director()->replaceScene(KLMapScene::createScene());
  // The new map is already the Instance here. The guide is put back on the won stage's marker
  // after the walk is asked for, and the frame runs only when both are set.
  map()->SetGameLevelMarkImageMoveToNextLevel(walk, openPanel);
  if (guideOnWonStage) map()->SetLevelPrometPos();
  frames(1);
}

void MapTest::live(int seconds) {
  for (int i = 0; i < seconds; ++i) {
    // The clock goes first, so that the frames of this second already read the new time.
    eng::clock::advance(1);
    advance(1.0f);
  }
}

int MapTest::intOnDisk(const std::string& name) {
  std::string error;
  auto file = eng::SettingsStore::open(savePath(), &error);
  EXPECT_TRUE(file) << error;
  // Integers are stored under a name with Vodo in front, as text that vodoParseData turns back;
  // doubles have plain keys.
  return file ? kldata::leadingInt(KLBaseTools::vodoParseData(file->getStringForKey("Vodo" + name))) : -1;
}

double MapTest::doubleOnDisk(const std::string& key) {
  std::string error;
  auto file = eng::SettingsStore::open(savePath(), &error);
  EXPECT_TRUE(file) << error;
  return file ? file->getDoubleForKey(key) : -1;
}

eng::Node* MapTest::marker(int stage) { return find("Node_AllLevel/" + std::to_string(stage)); }

eng::Vec2 MapTest::guideOn(int stage) { return marker(stage)->getPosition() + eng::Vec2(0, 15); }

eng::Node* MapTest::guide() { return find("PuNode"); }

eng::Node* MapTest::ring() { return find("Guangquan"); }

bool MapTest::markerOpen(int stage) {
  auto* button = dynamic_cast<eng::ui::Button*>(find(std::to_string(stage) + "/Btn_OpenGuanKa"));
  return button && button->isTouchEnabled() && button->isBright();
}

std::string MapTest::text(const std::string& path) {
  auto* label = find<eng::ui::Text>(path);
  return label ? label->getString() : "(" + path + " not shown)";
}

std::vector<Opened> MapTest::opened(MapPanel panel) {
  std::vector<Opened> out;
  for (const Opened& o : openedPanels)
    if (o.panel == panel) out.push_back(o);
  return out;
}

}  // namespace gbtest
