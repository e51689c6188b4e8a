// glazeberry-save --stages: a save's exported stages as text to paste into the stage files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/editor/stage_export.h"
#include "tests/support/store_test.h"
#include "tools/save-inspector/stage_listing.h"

namespace {

// A tiny exported stage: width x 1, all plain, no bars, random pieces.
std::array<StageLine, kStageArrayCount> tinyStage(int stage, int width) {
  // 12 moves, score 900, 4 colours, the width, height 1, lock interval 5 and a first target of 3.
  // The values not listed are zero, as the language fills the rest of an array.
  const int row[kStageRowSize] = {12, 900, 4, width, 1, 5, 3};
  // With a height of 1 the width is also the number of cells. The parentheses matter: braces would
  // make a vector of the two values instead of `width` copies.
  const std::vector<int> zeros(width, 0), random(width, -1);
  return stageLines(stage, row, zeros.data(), zeros.data(), zeros.data(), random.data());
}

// Expected text of one stage: a comment line, then its lines in table order, each ended by a
// newline. The blank line between two stages is not part of it, so a test that expects several
// adds it.
std::string pasteText(int stage, const std::array<StageLine, kStageArrayCount>& lines) {
  std::string text = "// " + std::to_string(stage) + ": exported from the stage editor\n";
  for (const StageLine& line : lines) text += line.text + "\n";
  return text;
}

class StageListing : public gbtest::StoreTest {
 protected:
  // Leaves the lines unflushed, which is enough for list() as it reads through the same store; the
  // test that starts the program flushes first.
  void write(const std::array<StageLine, kStageArrayCount>& lines) {
    for (const StageLine& line : lines) store().setStringForKey(line.key, line.text);
  }
  std::string list(int expectPrinted) {
    std::ostringstream out;
    // Cleared on each call, so that `problems` holds the complaints of the latest listing alone.
    problems.clear();
    EXPECT_EQ(save_inspector::listStages(store(), out, problems), expectPrinted);
    return out.str();
  }
  std::vector<std::string> problems;
};

TEST_F(StageListing, PrintsEachCompleteStageInStageOrderWithNothingElse) {
  const auto two = tinyStage(2, 3), ten = tinyStage(10, 2), hundred = tinyStage(100, 1);
  // Written in descending order on purpose. Neither the order of writing (100, 10, 2) nor the
  // order of the keys as text (STAGE10, STAGE100, STAGE2) gives the expected 2, 10, 100.
  write(hundred);
  write(ten);
  write(two);
  // None of these four keys names a stage, although three begin like one. They must neither be
  // printed nor be reported as problems.
  store().setStringForKey("VodoJinBiNum", "MTAw");
  store().setStringForKey("STAGE", "not a stage");
  store().setStringForKey("STAGE07", "no leading zeros in a stage name");
  store().setIntegerForKey("STAGE2X", 4);
  EXPECT_EQ(list(3), pasteText(2, two) + "\n" + pasteText(10, ten) + "\n" + pasteText(100, hundred));
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(StageListing, LeavesOutAStageThatWouldNotPasteAndSaysWhy) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and get the store as
    // their argument.
    void (*spoil)(eng::SettingsStore&);
    const char* problem;
  };
  const Case cases[] = {
      {"a line missing", [](eng::SettingsStore& s) { s.setStringForKey("STAGE4WALLMATRIXV", ""); },
       "stage 4: STAGE4WALLMATRIXV is not a stage-table line"},
      {"a space added",
       [](eng::SettingsStore& s) { s.setStringForKey("STAGE4MATRIX", "static const int STAGE4MATRIX[2] = {0, 0,};"); },
       "stage 4: STAGE4MATRIX is not a stage-table line"},
      {"another array's name",
       [](eng::SettingsStore& s) {
         // Well formed in itself, but it defines stage 5's array under stage 4's key.
         s.setStringForKey("STAGE4MATRIX", "static const int STAGE5MATRIX[2] = {0,0,};");
       },
       "stage 4: STAGE4MATRIX is not a stage-table line"},
      {"the count wrong",
       [](eng::SettingsStore& s) { s.setStringForKey("STAGE4MATRIX", "static const int STAGE4MATRIX[3] = {0,0,};"); },
       "stage 4: STAGE4MATRIX is not a stage-table line"},
      {"a matrix of another size",
       [](eng::SettingsStore& s) {
         // The line is consistent, three values for a length of 3; it fails against the row, whose
         // board is 2 x 1.
         s.setStringForKey("STAGE4SPRITEMATRIX", "static const int STAGE4SPRITEMATRIX[3] = {-1,-1,-1,};");
       },
       "stage 4: STAGE4SPRITEMATRIX holds 3 values, the board has 2 cells"},
      {"a board of no cells",
       [](eng::SettingsStore& s) {
         // The fourth value is the width, here 0.
         s.setStringForKey("STAGE4", "static const int STAGE4[15] = {20,2000,6,0,7,5,0,0,0,0,0,0,0,0,0,};");
       },
       "stage 4: STAGE4 is no stage row of a board 1 to 9 cells a side"},
      {"not a text", [](eng::SettingsStore& s) { s.setIntegerForKey("STAGE4", 15); },
       "stage 4: STAGE4 is not a stage-table line"},
  };
  // Stage 3 stays intact throughout, to show that a spoilt stage does not keep the others from
  // being listed.
  const auto good = tinyStage(3, 2);
  write(good);
  for (const Case& c : cases) {
    // Writing all of stage 4 again undoes the previous case, so each case has a single fault and
    // must yield exactly one problem.
    write(tinyStage(4, 2));
    c.spoil(store());
    EXPECT_EQ(list(1), pasteText(3, good)) << c.what;
    EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.what;
  }
}

TEST_F(StageListing, AStageWithoutOneOfItsLinesIsIncomplete) {
  const auto lines = tinyStage(8, 2);
  // Starts at 1 to skip array 0, the stage row with the key STAGE8. An absent entry is reported as
  // missing, unlike the empty text in the cases above, which counts as a malformed line.
  for (int array = 1; array < kStageArrayCount; ++array) store().setStringForKey(lines[array].key, lines[array].text);
  EXPECT_EQ(list(0), "");
  EXPECT_EQ(problems, std::vector<std::string>{"stage 8: STAGE8 is missing"});
}

// The program's output and exit status, as a designer's shell sees them.
struct ProgramRun {
  int status;
  std::string out, err;
};

ProgramRun runInspector(const std::string& args, const std::string& errFile) {
  // popen() gives one stream, so the errors go to a file. A shell splits the command, so callers
  // put quotes around the paths in `args`.
  const std::string command = std::string(SAVE_INSPECTOR) + " " + args + " 2>" + errFile;
  ProgramRun run{};
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
  // The output has been read to its end by now. pclose() waits for the program to exit, so the
  // error file opened next is complete.
  run.status = WEXITSTATUS(pclose(pipe));
  FILE* err = fopen(errFile.c_str(), "r");
  for (size_t n; err && (n = fread(buffer.data(), 1, buffer.size(), err)) > 0;) run.err.append(buffer.data(), n);
  if (err) fclose(err);
  return run;
}

TEST_F(StageListing, TheProgramPrintsTheStagesAndFailsOnWhatItLeftOut) {
  const std::string errFile = saveDir.file("err.txt");
  const std::string save = "'" + savePath() + "'";
  const ProgramRun empty = runInspector("--stages " + save, errFile);
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "glazeberry-save: " + savePath() + ": no exported stages\n");

  const auto lines = tinyStage(6, 3);
  write(lines);
  // The program is a separate process that reads the save file, so the lines have to be written
  // out first.
  store().flush();
  const ProgramRun listed = runInspector("--stages " + save, errFile);
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, pasteText(6, lines));
  EXPECT_EQ(listed.err, "");

  // This reads as a table line but holds one value instead of a full row. The single message
  // expected below means that the four absent matrices of stage 9 are not reported on top, and
  // stage 6 is still printed although the status is 1.
  store().setStringForKey("STAGE9", "static const int STAGE9[1] = {1,};");
  store().flush();
  const ProgramRun spoilt = runInspector("--stages " + save, errFile);
  EXPECT_EQ(spoilt.status, 1);
  EXPECT_EQ(spoilt.out, pasteText(6, lines));
  EXPECT_EQ(spoilt.err, "glazeberry-save: " + savePath() + ": stage 9: STAGE9 is no stage row of a board 1 to 9 cells a side\n");

  // A save that does not exist gives status 1; a call without a save path gives 2.
  EXPECT_EQ(runInspector("--stages '" + saveDir.file("none.db") + "'", errFile).status, 1);
  EXPECT_EQ(runInspector("--stages", errFile).status, 2);
}

}  // namespace
