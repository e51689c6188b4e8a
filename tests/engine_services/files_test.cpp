/*
 * Tests how asset names turn into paths, how files are read, and how the asset root and the save
 * folder are chosen. The AssetFolder fixture builds a small tree on disk and points the
 * process-wide root and search paths at it; the later tests work on the setters and environment
 * variables directly. A setter stays in force until it is called with an empty string, so tests
 * clear what they set before they end. LogCapture counts the log lines, since how often a problem
 * is logged is part of the checked behaviour.
 */
#include "engine/services/file_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace files = eng::files;
using gbtest::LogCapture;
using gbtest::ScopedEnv;
using gbtest::TempDir;

namespace {

const std::vector<std::string> kGameSearchPaths = {"CrushRes", "effect", "music", "plist", "GameCsd"};

// An asset folder laid out like the game's, next to a file outside it.
class AssetFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.file("assets");
    for (const char* name : {"CrushRes/shared.png", "music/shared.png", "music/mapmusic.mp3", "P_main_BG01.jpg",
                             "GameCsd/sub/MainScene.csb", "plist/a..b.plist", "effect/folder/keep"}) {
      // Each file holds its own relative name as its content, so reading it shows which of two
      // files with the same name was found.
      gbtest::writeFile(root_ + "/" + name, name);
    }
    gbtest::writeFile(dir_.file("outside.txt"), "secret");
    files::setAssetRoot(root_);
    files::setSearchPaths(kGameSearchPaths);
  }
  void TearDown() override {
    // The root and the search paths outlive the fixture, so they are reset before the temporary
    // folder is deleted.
    files::setAssetRoot("");
    files::setSearchPaths({});
  }
  std::string in(const std::string& relative) const { return relative.empty() ? "" : root_ + "/" + relative; }

  TempDir dir_;
  std::string root_;
};

TEST_F(AssetFolder, NamesResolveThroughTheSearchPathsInOrderThenTheRoot) {
  struct Case {
    std::string name, expected;  // expected relative to the root, or absolute
  } cases[] = {
      {"shared.png", in("CrushRes/shared.png")},  // the first search path wins
      {"mapmusic.mp3", in("music/mapmusic.mp3")},
      {"P_main_BG01.jpg", in("P_main_BG01.jpg")},  // the root after every search path
      {"sub/MainScene.csb", in("GameCsd/sub/MainScene.csb")},
      {"GameCsd/sub/MainScene.csb", in("GameCsd/sub/MainScene.csb")},
      {"a..b.plist", in("plist/a..b.plist")},  // dots inside a name are fine
      {dir_.file("outside.txt"), dir_.file("outside.txt")},  // absolute names stand as they are
      {dir_.file("nothing.txt"), ""},
      {"missing.png", ""},
      {"folder", ""},  // a folder is not a file
      {"", ""},
  };
  // Lookups that fail write log lines; the capture keeps them out of the test output.
  LogCapture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files::fullPathForFilename(c.name), c.expected);
    EXPECT_EQ(files::isFileExist(c.name), !c.expected.empty());
  }
  // The same name must now give the music copy, so a result found under the earlier order may not
  // be reused.
  files::setSearchPaths({"music", "CrushRes"});
  EXPECT_EQ(files::fullPathForFilename("shared.png"), in("music/shared.png"));
}

TEST_F(AssetFolder, NamesThatClimbOutOfTheAssetFolderAreRefused) {
  for (const char* name : {"../outside.txt", "CrushRes/../../outside.txt", "music/../../outside.txt"}) {
    SCOPED_TRACE(name);
    // A fresh capture for each name, because exactly one line is expected from the three calls
    // below together.
    LogCapture log;
    EXPECT_EQ(files::fullPathForFilename(name), "");
    EXPECT_FALSE(files::isFileExist(name));
    EXPECT_TRUE(files::getDataFromFile(name).empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("refused"), std::string::npos) << log.lines()[0];
  }
}

TEST_F(AssetFolder, AMissingNameIsLoggedOnceHoweverOftenItIsAsked) {
  LogCapture log;
  // Three rounds ask for two missing names that are logged, yet only two lines may appear, in the
  // order the names were first asked for.
  for (int i = 0; i < 3; ++i) {
    files::fullPathForFilename("gone.png");
    files::getStringFromFile("gone.csb");
    files::isFileExist("quiet.png");  // a question, never logged
    files::fullPathForFilename("mapmusic.mp3");
  }
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("\"gone.png\""), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[1].find("\"gone.csb\""), std::string::npos) << log.lines()[1];
}

TEST_F(AssetFolder, FilesAreReadWholeAndExactly) {
  // The explicit length is needed because the first byte is zero and would otherwise end the
  // string at once. The line-end bytes would show up any text-mode conversion.
  std::string bytes("\x00\xff\r\n\x1a tail", 9);
  gbtest::writeFile(in("plist/binary.bin"), bytes);
  std::vector<unsigned char> data = files::getDataFromFile("binary.bin");
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
  EXPECT_EQ(files::getStringFromFile("binary.bin"), bytes);
  EXPECT_EQ(files::getStringFromFile("mapmusic.mp3"), "music/mapmusic.mp3");
  gbtest::writeFile(in("empty.txt"), "");
  EXPECT_TRUE(files::isFileExist("empty.txt"));
  EXPECT_EQ(files::getStringFromFile("empty.txt"), "");
}

TEST(AssetRoot, TheSetterBeatsTheEnvironmentWhichBeatsTheFolderNextToTheProgram) {
  char exe[4096] = {};
  // readlink adds no terminator; the zeroed buffer and the one byte held back supply it.
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  std::string besideProgram = std::filesystem::path(exe).parent_path().string() + "/assets";
  {
    ScopedEnv unset("GLAZEBERRY_ASSETS", nullptr);
    EXPECT_EQ(files::assetRoot(), besideProgram);
  }
  ScopedEnv fromEnv("GLAZEBERRY_ASSETS", "/opt/glazeberry/assets");
  EXPECT_EQ(files::assetRoot(), "/opt/glazeberry/assets");
  files::setAssetRoot("/srv/assets");
  EXPECT_EQ(files::assetRoot(), "/srv/assets");
  // Clearing the setter brings the environment value back, as fromEnv is still in scope.
  files::setAssetRoot("");
  EXPECT_EQ(files::assetRoot(), "/opt/glazeberry/assets");
}

TEST(WritablePath, ComesFromTheSetterOrTheEnvironmentAndIsCreated) {
  TempDir dir;
  const std::string saveDir = dir.file("save/deep"), xdg = dir.file("xdg"), home = dir.file("home");
  struct Case {
    const char* name;
    const char *saveDir, *xdg, *home;
    std::string expected;
  } cases[] = {
      {"save folder variable", saveDir.c_str(), xdg.c_str(), home.c_str(), saveDir + "/"},
      {"XDG data folder", nullptr, xdg.c_str(), home.c_str(), xdg + "/glazeberry/"},
      {"home folder", nullptr, nullptr, home.c_str(), home + "/.local/share/glazeberry/"},
      {"a relative XDG folder is ignored", nullptr, "relative", home.c_str(), home + "/.local/share/glazeberry/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null value removes the variable, so each case sees just the variables it names. All three
    // are restored at the end of each round.
    ScopedEnv a("GLAZEBERRY_SAVE_DIR", c.saveDir), b("XDG_DATA_HOME", c.xdg), e("HOME", c.home);
    EXPECT_EQ(files::writablePath(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
  ScopedEnv a("GLAZEBERRY_SAVE_DIR", saveDir.c_str());
  // The setter wins over the environment variable set above, and clearing it further down lets the
  // variable count again.
  files::setWritablePath(dir.file("set"));
  EXPECT_EQ(files::writablePath(), dir.file("set") + "/");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("set")));
  files::setWritablePath("");
  EXPECT_EQ(files::writablePath(), saveDir + "/");
}

TEST(WritablePath, AFolderThatCannotBeMadeIsLoggedWithItsPath) {
  TempDir dir;
  // A plain file stands where a parent folder would have to be, so creating the folder fails, even
  // for root.
  gbtest::writeFile(dir.file("file"), "in the way");
  files::setWritablePath(dir.file("file/saves"));
  LogCapture log;
  EXPECT_EQ(files::writablePath(), dir.file("file/saves") + "/");
  // The second call fails in the same way but must not add another log line.
  files::writablePath();
  files::setWritablePath("");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(dir.file("file/saves")), std::string::npos) << log.lines()[0];
}

}  // namespace
