// A player's first session, played by the program itself headless and read back through the
// save inspector: a fresh save, the logo, the map, stage 1 started from its marker (25
// stamina become 20), its tutorial and a win, back on the map with the stars and the rewards
// credited once while the guide walks to stage 2, stage 2 started and left through the pause
// panel, and the exit dialog of the back key confirmed. The program ends with status 0, and
// after a relaunch every value is where the session put it.
//
// The session is first played in this process, step by step through the same script player
// the program uses, and written down as the program's script: the board's moves come from the
// greedy player, every wait is the exact number of frames the game needed here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/platform/script.h"
#include "engine/services/bridge.h"
#include "engine/services/settings_store.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_logo_scene.h"
#include "game/play/kl_game_show_traget.h"
#include "game/play/kl_game_teach.h"
#include "tests/panels/panel_fixture.h"
#include "tools/playtest/players.h"

namespace gbtest {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
};

// A program of the build, its standard output kept.
Outcome run(const std::string& command) {
  Outcome r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// "key = value  (...)" lines of glazeberry-save, as key -> value.
std::map<std::string, std::string> inspected(const std::string& save) {
  const Outcome r = run(std::string(SAVE_INSPECTOR) + " " + save);
  EXPECT_EQ(r.status, 0) << r.out;
  std::map<std::string, std::string> values;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    const auto end = line.find("  (", eq);
    values[line.substr(0, eq)] = line.substr(eq + 3, end == std::string::npos ? std::string::npos : end - eq - 3);
  }
  return values;
}

// The frames the program drew, from its summary line.
long framesDrawn(const std::string& summary) {
  const auto at = summary.find("glazeberry: ");
  return at == std::string::npos ? -1 : std::stol(summary.substr(at + 12));
}

class FirstSession : public PanelTest {
 protected:
  // Plays script steps here, exactly as the program's script player will, and writes them down.
  ::testing::AssertionResult play(const std::string& steps) {
    std::string error;
    auto parsed = eng::platform::parseScript(steps, "session", error);
    if (!parsed) return ::testing::AssertionFailure() << error;
    eng::platform::ScriptPlayer finger(std::move(*parsed), director()->getAnimationInterval());
    while (!finger.done()) {
      finger.beforeFrame(*director());
      frames(1);
      ++played_;
    }
    if (finger.failed()) return ::testing::AssertionFailure() << finger.error();
    script_ += steps + "\n";
    return ::testing::AssertionSuccess();
  }

  // Frames until `done`, written down as a wait of that many frames.
  ::testing::AssertionResult waitUntil(const std::function<bool()>& done, float seconds, const char* what) {
    long n = 0;
    for (; !done(); ++n) {
      if (n > seconds * 60)
        return ::testing::AssertionFailure() << what << " did not happen within " << seconds << " s";
      frames(1);
    }
    played_ += n;
    if (n > 0) {
      char line[32];
      std::snprintf(line, sizeof line, "wait %.6f\n", n / 60.0);
      script_ += line;
    }
    return ::testing::AssertionSuccess();
  }

  // A drag from the piece at one cell onto another.
  ::testing::AssertionResult swap(TeachCell from, TeachCell to) {
    const eng::Vec2 a = board()->convertToWorldSpace(board()->positionOfItem(from.row, from.col));
    const eng::Vec2 b = board()->convertToWorldSpace(board()->positionOfItem(to.row, to.col));
    char line[96];
    std::snprintf(line, sizeof line, "drag %.2f,%.2f %.2f,%.2f", a.x, a.y, b.x, b.y);
    return play(line);
  }

  static bool playing() {
    KLGameShowTraget* intro = KLGameShowTraget::Instance;
    return board() && board()->isBoardReady() && intro && !intro->hasLayout();
  }
  static bool settled() { return board()->isSettled(); }

  // The stage's tutorial, each step done as its hand shows it.
  ::testing::AssertionResult walkTutorial() {
    for (int steps = 0; KLGameTeach::Instance && KLGameTeach::Instance->isActive(); ++steps) {
      if (steps > 12) return ::testing::AssertionFailure() << "the tutorial did not end";
      const TeachStep* step = KLGameTeach::Instance->getCurrentStep();
      ::testing::AssertionResult done = ::testing::AssertionSuccess();
      switch (step->waits) {
        case TeachEvent::NextButton: done = play("tap GameTeachAni/jiaoxuexiayibu"); break;
        case TeachEvent::CloseButton: done = play("tap GameTeachAni/jiaoxueguanbi"); break;
        case TeachEvent::GuidedSwap:
          if (!(done = waitUntil(settled, 20, "a settled board"))) break;
          done = swap(step->hand.from, step->hand.to);
          break;
        default: return ::testing::AssertionFailure() << "a tutorial step of a kind the first stages lack";
      }
      if (!done) return done;
      done = waitUntil(
          [step] { return !KLGameTeach::Instance->isActive() || KLGameTeach::Instance->getCurrentStep() != step; }, 20,
          "the next tutorial step");
      if (!done) return done;
    }
    return ::testing::AssertionSuccess();
  }

  // The greedy player's moves until the stage is decided.
  ::testing::AssertionResult playToTheEnd() {
    for (int moves = 0; !game()->isStageDecided(); ++moves) {
      if (moves > 60) return ::testing::AssertionFailure() << "not decided after 60 moves";
      auto ready =
          waitUntil([] { return game()->isStageDecided() || (settled() && board()->isTouchAllowed() && playing()); },
                    20, "a board to play");
      if (!ready) return ready;
      if (game()->isStageDecided()) break;
      const auto ranked = playtest::GreedyPlayer::ranked(playtest::GridModel::fromBoard(*board()), dice);
      if (ranked.empty()) return ::testing::AssertionFailure() << "the greedy player sees no move";
      const int w = board()->getBoardWidth();
      if (auto moved = swap({ranked[0].from / w, ranked[0].from % w}, {ranked[0].to / w, ranked[0].to % w}); !moved)
        return moved;
    }
    return ::testing::AssertionSuccess();
  }

  static bool mapTakesTaps() { return map() && KLMapScene::CanClickBtn && shown("Btn_Shop"); }

  // The program on that save folder, drawing nothing: the save is what counts. Its output and
  // exit status (in the sanitizer build a leak of ours is a failure too).
  Outcome runProgram(const fs::path& saveFolder, const std::string& script) {
    return run(std::string(GB_APP) + " --headless --seed 7 --assets " +
               GB_ASSET_DIR + " --save-dir " + saveFolder.string() + " --script " + script);
  }

  std::string script_;
  long played_ = 0;
};

TEST_F(FirstSession, FromTheLogoToTheExitDialogAndBackAfterARelaunch) {
  // The launch's first frame is the program's first frame too.
  launch();
  script_ = "wait 0.016667\n";
  played_ = 1;
  ASSERT_TRUE(play("wait 0.3"));
  ASSERT_TRUE(play("tap 240,400"));
  ASSERT_TRUE(waitUntil(mapTakesTaps, 5, "the map"));
  EXPECT_EQ(text("Text_TiLi"), "25/25");

  // Stage 1 from its marker: 5 stamina at the press.
  ASSERT_TRUE(play("tap 1/Btn_OpenGuanKa"));
  ASSERT_TRUE(play("wait 0.3"));
  ASSERT_TRUE(play("tap Btn_StartGame"));
  EXPECT_EQ(stamina(), 20);
  ASSERT_TRUE(waitUntil(playing, 10, "stage 1's play"));
  ASSERT_TRUE(KLGameTeach::Instance->isActive()) << "stage 1 opens without its tutorial";
  ASSERT_TRUE(walkTutorial());
  ASSERT_TRUE(playToTheEnd());
  ASSERT_TRUE(game()->isStageWon()) << "the greedy player lost stage 1";
  ASSERT_TRUE(
      waitUntil([] { return shown("Btn_CloseGameSuccPanel") && KLMapScene::CanClickBtn; }, 40, "the win panel"));
  const int stars = KLBaseDataCenter::GetPassLevelData(1).stars;
  EXPECT_GE(stars, 1);
  EXPECT_EQ(stamina(), 25) << "the win's 5 stamina are stored with the win";

  // Back on the map: the stars, the rewards shown arriving but not credited again, the walk.
  ASSERT_TRUE(play("tap Btn_CloseGameSuccPanel"));
  ASSERT_TRUE(waitUntil(
      [] {
        return mapTakesTaps() &&
               find("PuNode")->getPosition() == find("Node_AllLevel/2")->getPosition() + eng::Vec2(0, 15);
      },
      10, "the guide at stage 2"));
  for (int star = 1; star <= 3; ++star)
    EXPECT_EQ(shown("1/Level_Star/Level_Star_" + std::to_string(star)), star <= stars) << star;
  EXPECT_EQ(stamina(), 25);
  EXPECT_EQ(text("Text_TiLi"), "25/25");
  EXPECT_EQ(KLBaseDataCenter::StageNum, 2);

  // Stage 2, left through the pause panel once its tutorial lets the HUD go.
  ASSERT_TRUE(play("tap 2/Btn_OpenGuanKa"));
  ASSERT_TRUE(play("wait 0.3"));
  ASSERT_TRUE(play("tap Btn_StartGame"));
  EXPECT_EQ(stamina(), 20);
  ASSERT_TRUE(waitUntil(playing, 10, "stage 2's play"));
  ASSERT_TRUE(walkTutorial());
  ASSERT_TRUE(waitUntil([] { return KLMapScene::CanClickBtn && settled(); }, 20, "the HUD taking taps"));
  ASSERT_TRUE(play("tap Btn_StopGame"));
  ASSERT_TRUE(play("wait 0.3"));
  ASSERT_TRUE(play("tap Btn_ExitGame"));
  ASSERT_TRUE(waitUntil(mapTakesTaps, 5, "the map after stage 2"));
  EXPECT_EQ(game(), nullptr);

  // The exit dialog, confirmed. Here no activity ends the process; the program's does.
  ASSERT_TRUE(play("back"));
  ASSERT_TRUE(play("wait 0.3"));
  ASSERT_TRUE(shown("Btn_Sure"));
  ASSERT_TRUE(play("tap Btn_Sure"));
  const long untilExit = played_;
  script_ += "wait 5\n";  // never played: the confirmation ends the frame loop

  const int stageOneStars = stars;
  const auto here = snapshot();

  // The same session played by the program.
  const fs::path folder = saveDir.path() / "program";
  fs::create_directories(folder);
  const fs::path script = saveDir.path() / "session.script";
  std::ofstream(script) << script_;
  const Outcome session = runProgram(folder, script.string());
  ASSERT_EQ(session.status, 0) << session.out;
  EXPECT_NE(session.out.find("scene KLMapScene"), std::string::npos) << session.out;
  const long drawn = framesDrawn(session.out);
  EXPECT_GE(drawn, untilExit) << session.out;
  EXPECT_LE(drawn, untilExit + 2) << "the exit dialog did not end the program: " << session.out;
  EXPECT_FALSE(fs::exists(folder / "settings.db-wal")) << "the save was not closed";

  // What the session leaves, and what a relaunch to the map keeps of it.
  const struct {
    const char* key;
    std::string value;
  } expected[] = {
      {"VodoCurPassMaxLevelNum", "1"},
      {"VodoPassLevel_1", "1"},
      {"VodoPassLevelStar_1", std::to_string(stageOneStars)},
      {"VodoCurAllStarNum", std::to_string(stageOneStars)},
      {"VodoLifeCurValue", "20"},
      {"VodoJinBiNum", "0"},
      {"VodoZuanShiNum", stageOneStars == 3 ? "2" : "0"},
      {"VodoGameTeach_1", "1"},
      {"VodoGameTeach_2", "1"},
  };
  for (const char* when : {"after the session", "after a relaunch"}) {
    SCOPED_TRACE(when);
    const auto values = inspected((folder / "settings.db").string());
    for (const auto& e : expected) EXPECT_EQ(values.count(e.key) ? values.at(e.key) : "(none)", e.value) << e.key;
    EXPECT_TRUE(values.count("LastTiLiCountDownTime")) << "the ten minutes of the stage 2 start";
    const Outcome again = runProgram(folder, "'wait 0.3; tap 240,400; wait 1.5'");
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("scene KLMapScene"), std::string::npos) << again.out;
  }

  // Entry for entry the program's save is the one of this process, but for the moments on
  // the clock, which here stands still at a set date.
  std::string error;
  auto program = eng::SettingsStore::open((folder / "settings.db").string(), &error);
  ASSERT_TRUE(program) << error;
  std::map<std::string, std::string> there;
  for (const auto& e : program->entries()) there[e.key] = std::to_string(static_cast<int>(e.kind)) + ":" + e.text;
  auto withoutClock = [](std::map<std::string, std::string> entries) {
    for (const char* key : {"LastTiLiCountDownTime", "LastTiLiCountDownTimeUtc", "MagicDoorWorkTime",
                            "MagicDoorWorkTimeUtc", "VodoSignInDay", "SignInDayUtc", "LatestSeenTimeUtc"})
      entries.erase(key);
    return entries;
  };
  EXPECT_EQ(withoutClock(there), withoutClock(here));
}

}  // namespace
}  // namespace gbtest
