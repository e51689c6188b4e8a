// The program, headless (it draws nothing: the save is what is checked), plays a stage to a
// win from a script and is killed at moments spread over every stretch of the run: the play
// before the win, the moment the win is stored, the bonus time and the win panel after it.
// Every save it leaves reopens as the save before the stage, or as the save after the win
// with its rewards, never anything in between.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "engine/platform/script.h"
#include "engine/services/settings_store.h"
#include "game/data/kl_base_data_center.h"
#include "game/play/kl_game_show_traget.h"
#include "tests/play/play_fixture.h"
#include "tools/playtest/players.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;

constexpr int kStage = 11;
// The magic doors' clock starts at the win: its value is the moment, which differs by run.
constexpr const char* kWinTime = "MagicDoorWorkTime";
// Kills in each of the three stretches of the run; a headless run takes tens of milliseconds.
constexpr int kKillsPerStretch = 20;
// Around the win's moment: the flush that stores it lies inside this window.
constexpr std::chrono::microseconds kAroundTheWin(1000);
// Its absolute time, and the latest moment the game saw, also differ by run; they are left out.
constexpr const char* kClockKeys[] = {"MagicDoorWorkTimeUtc", "LatestSeenTimeUtc"};

class KillTest : public PlayTest {
 protected:
  // Plays the stage to its win panel with the greedy player and writes down what the finger
  // did, frame for frame as the script player replays it.
  std::string recordWin() {
    std::string script;
    long idle = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
      KLGameShowTraget* intro = KLGameShowTraget::Instance;
      if (game() && game()->isStageDecided()) break;
      const bool mayMove = board() && board()->isSettled() && board()->isTouchAllowed() && intro && !intro->hasLayout();
      if (mayMove) {
        const auto ranked = playtest::GreedyPlayer::ranked(playtest::GridModel::fromBoard(*board()), dice);
        if (!ranked.empty()) {
          const int w = board()->getBoardWidth();
          const eng::Vec2 a = board()->convertToWorldSpace(board()->positionOfItem(ranked[0].from / w, ranked[0].from % w));
          const eng::Vec2 b = board()->convertToWorldSpace(board()->positionOfItem(ranked[0].to / w, ranked[0].to % w));
          char line[128];
          std::snprintf(line, sizeof line, "wait %.6f\ndrag %.2f,%.2f %.2f,%.2f\n", idle / 60.0, a.x, a.y, b.x, b.y);
          script += line;
          std::string error;
          auto drag = eng::platform::parseScript(line + std::string(line).find("drag"), "drag", error);
          eng::platform::ScriptPlayer finger(*drag, director()->getAnimationInterval());
          while (!finger.done()) {
            finger.beforeFrame(*director());
            frames(1);
          }
          idle = 0;
          continue;
        }
      }
      frames(1);
      ++idle;
    }
    // It ends on the win panel: the result is stored by then, and the map
    // (which brings stamina up to the real clock) stays out of the save.
    return script + "wait-for Btn_GoToNextLevel 40\nwait 1\n";
  }

  static Entries entriesOf(const std::string& path) {
    std::string error;
    auto store = eng::SettingsStore::open(path, &error);
    EXPECT_TRUE(store) << error;
    Entries out;
    if (store)
      for (const auto& e : store->entries()) out[e.key] = e.text;
    for (const char* key : kClockKeys) out.erase(key);
    return out;
  }

  // The program on a copy of the save; killed after `killAfter`, or run to its end.
  int runProgram(const fs::path& dir, const fs::path& script, std::chrono::microseconds killAfter) {
    const std::string save = dir.string();
    const std::string scriptPath = script.string();
    const pid_t child = fork();
    if (child == 0) {
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, 1);
      dup2(devNull, 2);
      execl(GB_APP, GB_APP, "--headless", "--seed", "7", "--assets", GB_ASSET_DIR, "--save-dir", save.c_str(),
            "--stage", std::to_string(kStage).c_str(), "--script", scriptPath.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (killAfter.count() > 0) {
      std::this_thread::sleep_for(killAfter);
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The save a run killed after `at` leaves, on a fresh copy of the pristine save.
  Entries killedAfter(std::chrono::microseconds at) {
    const fs::path dir = saveDir / ("kill" + std::to_string(kills++));
    fs::create_directories(dir);
    fs::copy_file(pristine(), dir / "settings.db");
    runProgram(dir, scriptPath(), at);
    return entriesOf((dir / "settings.db").string());
  }

  fs::path pristine() const { return saveDir / "pristine.db"; }
  fs::path scriptPath() const { return saveDir / "win.script"; }
  int kills = 0;
};

TEST_F(KillTest, AKillAtAnyMomentLeavesTheSaveBeforeTheStageOrAfterItWithItsRewards) {
  prepareSave(kStage);
  KLBaseDataCenter::setLifeCurValue(15, false);  // 10 left, so that the 5 won show
  eng::SettingsStore::closeShared();
  fs::copy_file(savePath(), pristine());
  const Entries before = entriesOf(pristine().string());

  SetUp();  // a new process on the same save, started as the program starts
  launchIntoStage(kStage);
  gbtest::writeFile(scriptPath().string(), recordWin());
  ASSERT_TRUE(game() && game()->isStageWon()) << "the greedy player did not win stage " << kStage;

  // The whole run first: the replay must win as the recording did.
  const fs::path whole = saveDir / "whole";
  fs::create_directories(whole);
  fs::copy_file(pristine(), whole / "settings.db");
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(runProgram(whole, scriptPath(), std::chrono::microseconds(0)), 0) << "the scripted win did not play out";
  const auto length =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  Entries after = entriesOf((whole / "settings.db").string());
  ASSERT_TRUE(after.count(kWinTime));
  after.erase(kWinTime);
  ASSERT_NE(after, before);
  EXPECT_EQ(after.at("VodoCurPassMaxLevelNum"), "MTE=");  // "11"
  EXPECT_EQ(after.at("VodoLifeCurValue"), "MTU=");        // "15"

  // Every save is one of the two; which one, the win's moment decides.
  auto check = [&](std::chrono::microseconds at) {
    Entries left = killedAfter(at);
    const bool won = left.erase(kWinTime) > 0;
    if (won)
      EXPECT_EQ(left, after) << "killed after " << at.count() << " us: a win without all its rewards";
    else
      EXPECT_EQ(left, before) << "killed after " << at.count() << " us: the save changed without a win";
    return won;
  };

  // The win's moment: the earliest kill that leaves the win stored, found by halving.
  std::chrono::microseconds lost(0), won = length;
  while (won - lost > kAroundTheWin / 4) {
    const auto middle = lost + (won - lost) / 2;
    (check(middle) ? won : lost) = middle;
  }
  ASSERT_GT(won, kAroundTheWin) << "the run was over before it could be killed";

  // Each stretch gets its kills: before the win (the play, the last move), around it (the
  // flush), after it (the bonus time and the win panel).
  std::mt19937 pick(11);
  const struct {
    std::chrono::microseconds from, to;
  } stretches[] = {{std::chrono::microseconds(0), won - kAroundTheWin},
                   {won - kAroundTheWin, won + kAroundTheWin},
                   {won + kAroundTheWin, length}};
  int beforeSeen = 0, afterSeen = 0;
  for (const auto& stretch : stretches) {
    std::uniform_int_distribution<long> at(stretch.from.count(), std::max(stretch.from, stretch.to).count());
    for (int k = 0; k < kKillsPerStretch; ++k) ++(check(std::chrono::microseconds(at(pick))) ? afterSeen : beforeSeen);
  }
  EXPECT_GT(beforeSeen, 0);
  EXPECT_GT(afterSeen, 0);
  RecordProperty("kills_before_the_win", beforeSeen);
  RecordProperty("kills_after_the_win", afterSeen);
}

}  // namespace
