/*
 * Runs the save inspector on files on disk and checks its text report. One test fills a save with
 * encoded, plain, damaged and multi-line values and looks for the decoded lines, one compares the
 * file's bytes before and after, and one passes paths that hold no usable save.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "save_fixture.h"
#include "tools/save-inspector/save_report.h"

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class InspectorFixture : public SaveFixture {
 protected:
  std::string inspect() {
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(save_inspector::inspectSave(path_, out, &error)) << error;
    return out.str();
  }
};

TEST_F(InspectorFixture, ShowsEveryEntryDecoded) {
  KLBaseDataCenter::init();
  putStoredText("JinBiNum", "NDJhYmM=");  // a damaged counter
  store().setStringForKey("StageExport_1", "int a[] = {1,\n2};");
  KLBaseDataCenter::SaveMagicCountDownTime();  // 10 March 12:00
  // The inspector opens the file by its path, so entries still pending in the store have to reach
  // it first.
  store().flush();

  std::string report = inspect();
  // The line break in StageExport_1 is printed as \x0A, which keeps each entry on one line and
  // makes the count of line breaks below equal the number of entries.
  for (const char* line : {
           "VodoLifeCurValue = 25  (encoded \"MjU=\")\n",
           "VodoSignInDay = -1  (encoded \"LTE=\")\n",
           "VodoJinBiNum = 42  (encoded \"NDJhYmM=\", decodes to \"42abc\")\n",
           "GameVer = 1  (float)\n",
           "MusicSwich = true  (bool)\n",
           "MagicDoorWorkTime = 5832000  (double, day-of-year 68 12:00:00)\n",
           "MagicDoorWorkTimeUtc = 1773144000  (double, 2026-03-10 12:00:00 UTC)\n",
           "LatestSeenTimeUtc = 1773144000  (double, 2026-03-10 12:00:00 UTC)\n",
           "StageExport_1 = \"int a[] = {1,\\x0A2};\"  (text)\n",
       })
    EXPECT_NE(report.find(line), std::string::npos) << line << "in:\n" << report;
  // One line per entry.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), static_cast<long>(store().entries().size()));
}

TEST_F(InspectorFixture, LeavesTheSaveUntouched) {
  KLBaseDataCenter::init();
  // Closed before the bytes are taken, so that the open store cannot change the file between the
  // two reads.
  eng::SettingsStore::closeShared();
  std::string before = fileBytes(path_);
  inspect();
  EXPECT_EQ(fileBytes(path_), before);
  EXPECT_FALSE(std::filesystem::exists(path_ + "-wal") && !fileBytes(path_ + "-wal").empty());
  openStore();
}

TEST_F(InspectorFixture, UnusableFilesGetAOneLineReason) {
  std::string damaged = dir_ + "/damaged.db";
  std::ofstream(damaged, std::ios::binary) << std::string(4096, '\x5A');
  std::string empty = dir_ + "/empty.db";
  // The braces matter: with parentheses this would declare a variable named empty instead of
  // creating the zero-length file.
  std::ofstream{empty};
  for (const std::string& path : {damaged, empty, dir_ + "/missing.db", dir_}) {
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(save_inspector::inspectSave(path, out, &error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(out.str(), "") << path;
  }
  EXPECT_EQ(fileBytes(damaged), std::string(4096, '\x5A'));
}

}  // namespace
