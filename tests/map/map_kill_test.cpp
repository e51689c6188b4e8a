// The program itself, killed the way a phone kills a game in the
// background: a credit the map has made is in the save the moment it shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/services/clock.h"
#include "engine/services/settings_store.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_base_tools.h"
#include "game/data/year_clock.h"
#include "tests/map/map_fixture.h"

namespace gbtest {
namespace {

class MapKill : public MapTest {
 protected:
  // Whether another process reading the file sees the two hours credited:
  // twelve points, and the regeneration base moved on to about now.
  bool creditOnDisk() {
    std::string error;
    auto reader = eng::SettingsStore::open(savePath(), &error);
    if (!reader) return false;
    return KLBaseTools::vodoParseData(reader->getStringForKey("VodoLifeCurValue")) == "22" &&
           kldata::yearSecondNow() - reader->getDoubleForKey("LastTiLiCountDownTime") < 600;
  }
};

TEST_F(MapKill, AKillRightAfterTheMapCreditsStaminaLosesNothing) {
  eng::clock::useSystem();  // the program runs on the machine's clock
  KLBaseDataCenter::init();
  KLBaseDataCenter::saveDataByKeyValue("LifeCurValue", "10");
  KLBaseDataCenter::SaveTiLiCountDownTime(kldata::yearSecondNow() - 2 * 3600);
  eng::SettingsStore::closeShared();

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execl(GB_APP, GB_APP, "--offscreen", "--assets", GB_ASSET_DIR, "--save-dir", saveDir.path().c_str(), "--script",
          "wait 0.3; tap 240,400; wait 600", static_cast<char*>(nullptr));
    _exit(127);
  }
  bool seen = false;
  for (int i = 0; i < 1200 && !seen; ++i) {  // a minute at most
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    seen = creditOnDisk();
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(seen) << "the credit of the two hours never reached the file";
  EXPECT_TRUE(WIFSIGNALED(status)) << "the program ended before the kill";

  openStore();
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 22);
  EXPECT_NEAR(KLBaseDataCenter::GetTiLiCountDownTime(), kldata::yearSecondNow(), 600);
}

}  // namespace
}  // namespace gbtest
