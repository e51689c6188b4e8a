/*
 * Brings a test to the panel it wants and reads back what the player and the store hold. Both
 * openers prepare the save first and fill the purse after it, then go on to the map or into a
 * stage. The purse is set through the data centre's own setters, which take changes and not
 * totals.
 */
#include "tests/panels/panel_fixture.h"

#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/year_clock.h"

namespace gbtest {

void PanelTest::fill(Purse purse) {
  // Whatever an earlier run on the same save left.
  KLBaseDataCenter::setLifeCurValue(25, true);
  // Taking off the difference gives the wanted stamina only from a bar of 25: for 4 it takes 21.
  KLBaseDataCenter::setLifeCurValue(25 - purse.stamina, false);
  // Short of a full bar since now: the next point is ten minutes away.
  if (purse.stamina < 25) KLBaseDataCenter::SaveTiLiCountDownTime(kldata::yearSecondNow());
  // A difference again: 500 held and 0 wanted passes -500.
  KLBaseDataCenter::setZuanShiNum(purse.diamonds - diamonds(), true);
  KLBaseDataCenter::setJinBiNum(purse.gold - gold(), true);
}

void PanelTest::openMapAt(int stage, Purse purse) {
  prepareSave(stage);
  fill(purse);
  tapAt({240, 400});
  advance(1.0f);
}

void PanelTest::openGameAt(int stage, Purse purse) {
  prepareSave(stage);
  fill(purse);
  enterStage(stage);
}

::testing::AssertionResult PanelTest::tapMarker(int stage) {
  auto tapped = tap(std::to_string(stage) + "/Btn_OpenGuanKa");
  if (!tapped) return tapped;
  advance(0.3f);  // the pop-in
  return waitFor("Btn_StartGame", 0);
}

::testing::AssertionResult PanelTest::restartFromPause() {
  if (auto playing = waitForPlay(); !playing) return playing;
  if (auto tapped = tap("Btn_StopGame"); !tapped) return tapped;
  advance(0.3f);
  if (auto tapped = tap("Btn_RestartGame"); !tapped) return tapped;
  advance(0.3f);
  return waitFor("Btn_StartGame", 0);
}

std::string PanelTest::text(const std::string& path) {
  // A null node fails both casts and ends in the note, so a missing label fails a comparison
  // instead of crashing.
  eng::Node* node = find(path);
  if (auto* label = dynamic_cast<eng::ui::Text*>(node)) return label->getString();
  if (auto* digits = dynamic_cast<eng::ui::TextBMFont*>(node)) return digits->getString();
  return "(" + path + " not shown)";
}

int PanelTest::stamina() { return KLBaseDataCenter::getLifeCurValue(); }
int PanelTest::diamonds() { return KLBaseDataCenter::getZuanShiNum(); }
int PanelTest::gold() { return KLBaseDataCenter::getJinBiNum(); }
int PanelTest::owned(const std::string& item) { return KLBaseDataCenter::getDaoJuNum(item); }

}  // namespace gbtest
