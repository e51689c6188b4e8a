// The program itself, run as a player or a reviewer would: the offscreen
// screenshot, the hint on a machine without a display, a damaged save, and
// bad flags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/graphics/image.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "tests/platform/platform_fixture.h"

namespace eng::platform::test {
namespace {

// Each test starts the built program as a child process through a shell command and judges it by
// what it leaves behind: exit status, captured output and files. run() puts the command together
// and returns an Outcome. One temporary folder serves as the save folder and also holds the
// captured output, scripts and most pictures. The test of relative asset folders writes its own
// command, because it has to change the working folder first.
struct Outcome {
  // -1 lies outside the 0 to 255 that WEXITSTATUS gives, so it marks a command that did not exit
  // normally.
  int status = -1;
  std::string out, err;
};

// A file that can't be opened gives an empty string, not an error. Binary mode keeps the bytes
// unchanged for exact comparison.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts newline characters, so "a\nb" gives 1 and an unfinished last line is not counted.
int lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

class AppTest : public ::testing::Test {
 protected:
  // env: assignments and unsets for env(1), such as "-u DISPLAY".
  Outcome run(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=offscreen") {
    // In the sanitizer build a leak of ours makes the program exit 1.
    const std::string command = "env " + env + " " + GB_APP + " --assets " +
                                GB_ASSET_DIR + " --save-dir " + dir_.path().string() + " " + args + " >" +
                                (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
    Outcome r;
    // system() returns once the child is done, so both output files are complete before they are
    // read. The redirections empty them again at each run.
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir_ / "out");
    r.err = slurp(dir_ / "err");
    return r;
  }
  // The temporary stream is destroyed at the end of the statement, which closes the file before a
  // run can read it.
  void writeScript(const std::string& text) { std::ofstream(dir_ / "steps.txt", std::ios::binary) << text; }
  // New for each test, but shared by the runs within one, so a later run finds the save an earlier
  // one left.
  TempDir dir_;
};

TEST_F(AppTest, OffscreenItPlaysAScriptAndWritesTheScreenshot) {
  const std::string shot = (dir_ / "shot.png").string();
  // The single quotes keep the script one shell word; without them the shell would end the command
  // at the semicolon.
  const Outcome r = run("--offscreen --seed 3 --script 'wait 0.1; tap 240,70' --frames 2 --screenshot " + shot);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out), 1) << r.out;
  EXPECT_NE(r.out.find("draw calls"), std::string::npos) << r.out;
  std::string error;
  const auto bytes = files::getDataFromFile(shot);
  auto image = decodeImage(bytes, shot, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 480);
  EXPECT_EQ(image->height, 853);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "settings.db")) << "the save store was not opened";
}

TEST_F(AppTest, TheBoardOfAStagePlaysOnItsOwn) {
  const std::string shot = (dir_ / "board.png").string();
  // It loads, takes a drag across two cells and draws the result.
  const Outcome r = run("--offscreen --stage 1 --board-only --script 'wait 0.5; drag 240,433 188,433' --frames 1 --screenshot " + shot);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(AppTest, WithoutADisplayOneLinePointsAtTheOffscreenModeOfTheCommandRun) {
  // Unsetting these keeps the result independent of the machine's own environment. The second case
  // adds its assignment at the end, since env(1) takes options before assignments.
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u GLAZEBERRY_COMMAND";
  const struct {
    std::string env, hint;
  } cases[] = {
      {noDisplay, std::string(GB_APP) + " --offscreen --screenshot shot.png"},
      {noDisplay + " GLAZEBERRY_COMMAND=scripts/play", "scripts/play --offscreen --screenshot shot.png"},
  };
  for (const auto& c : cases) {
    const Outcome r = run("", c.env);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.hint), std::string::npos) << r.err;
  }
}

// Without a display and drawing nothing, a script plays and the save keeps what it did.
TEST_F(AppTest, HeadlessItPlaysAScriptWithNoDisplayAndDrawsNothing) {
  const Outcome r = run("--headless --script 'wait 0.3; tap 240,400; wait 1.5; tap 1/Btn_OpenGuanKa; wait 0.5; "
                        "tap Btn_StartGame; wait 3'",
                        "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("headless, scene KLGameScene"), std::string::npos) << r.out;
  std::string error;
  // The child has exited by now, so whatever is read here did reach the file.
  auto save = SettingsStore::open((dir_ / "settings.db").string(), &error);
  ASSERT_TRUE(save) << error;
  EXPECT_EQ(save->getStringForKey("VodoLifeCurValue"), "MjA=") << "the start's 5 stamina";  // "20"

  // Headless mode refuses both flags with status 2, where a script that fails gives 1.
  EXPECT_EQ(run("--headless --offscreen").status, 2);
  EXPECT_EQ(run("--headless --screenshot x.png").status, 2);
}

TEST_F(AppTest, ADamagedSaveIsNamedAndLeftAlone) {
  const std::string junk(4096, 'x');
  std::ofstream(dir_ / "settings.db", std::ios::binary) << junk;
  const Outcome r = run("--offscreen");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find((dir_ / "settings.db").string()), std::string::npos) << r.err;
  // Compared byte for byte, so recreating, truncating or repairing the store would fail here.
  EXPECT_EQ(slurp(dir_ / "settings.db"), junk);
}

TEST_F(AppTest, BadFlagsGetOneLineAndNoGame) {
  // A bare "--frames" ends the arguments and so has no value. run()'s default environment selects
  // SDL's offscreen driver, so a missing display can't be what makes these fail.
  const char* cases[] = {"--frames 0", "--frames",   "--seed twelve", "--bogus", "--script 'jump 1,2'",
                         "--screenshot x.png", "--stage 0", "--stage 121"};
  for (const char* args : cases) {
    const Outcome r = run(args);
    EXPECT_NE(r.status, 0) << args;
    EXPECT_EQ(lines(r.err), 1) << args << ": " << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));
  }
  EXPECT_EQ(run("--help").status, 0);
  EXPECT_NE(run("--version").out.find("glazeberry "), std::string::npos);
}

TEST_F(AppTest, ItStartsAtTheLogoAndATapOpensTheMap) {
  // Three processes run in turn on one save folder, and the scene each prints tells where it
  // ended.
  Outcome r = run("--offscreen --frames 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("scene KLLogoScene"), std::string::npos) << r.out;
  r = run("--offscreen --script 'wait 0.2; tap 240,400; wait 0.5'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("scene KLMapScene"), std::string::npos) << r.out;
  r = run("--offscreen --editor --frames 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("scene KLStageEdit"), std::string::npos) << r.out;
}

TEST_F(AppTest, AScriptStepOnAWidgetThatIsNotShownStopsTheRunNamingItsLine) {
  writeScript("\xEF\xBB\xBF# a file with a byte order mark\nwait 0.1\ntap Btn_NoSuchThing\n");
  const Outcome r = run("--offscreen --script " + (dir_ / "steps.txt").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find((dir_ / "steps.txt").string() + ":3: no widget \"Btn_NoSuchThing\" is shown"),
            std::string::npos)
      << r.err;
}

TEST_F(AppTest, AMissingScriptFileOrAFolderIsSaidSo) {
  // --script takes steps or a path, so these must be recognised as paths and not reported as bad
  // steps; "plan.txt" covers a bare name with no folder.
  const struct {
    std::string arg, says;
  } cases[] = {
      {(dir_ / "gone.txt").string(), ": no such script file"},
      {"plan.txt", "plan.txt: no such script file"},
      {dir_.path().string(), ": is a folder, not a script file"},
  };
  for (const auto& c : cases) {
    const Outcome r = run("--offscreen --script " + c.arg);
    EXPECT_EQ(r.status, 1) << c.arg;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(AppTest, ARelativeAssetFolderFindsEveryPicture) {
  // From the folder the assets lie in, named relatively.
  const std::filesystem::path assets(GB_ASSET_DIR);
  // The shell resolves the program, save and output paths after the cd, so they must be absolute.
  // GB_ASSET_DIR must not end in a slash, or filename() would be empty.
  const std::string command = "cd " + assets.parent_path().string() + " && env SDL_VIDEODRIVER=offscreen "
                              + GB_APP + " --offscreen --stage 1 --assets " +
                              assets.filename().string() + " --save-dir " + dir_.path().string() + " >" +
                              (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << slurp(dir_ / "err");
  // Searched as well as the status, so a picture reported missing fails the test even when the run
  // exits with 0.
  EXPECT_EQ(slurp(dir_ / "err").find("not found"), std::string::npos) << slurp(dir_ / "err");
}

}  // namespace
}  // namespace eng::platform::test
