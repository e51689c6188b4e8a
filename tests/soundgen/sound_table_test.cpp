/*
 * Checks the sound table from its text to the sounds made from it, mostly by comparing exact error
 * messages. Parsing is tested on strings in memory, recipe lookup on entries built by hand, and
 * generateSounds() on files in a temporary directory. errorOf() turns a thrown error into text, so
 * each refusal can be compared like any other value.
 */
#include "tools/soundgen/sound_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/soundgen/generate.h"

namespace soundgen {
namespace {

// The name is just a label for error messages; no file is opened.
std::vector<SoundEntry> parse(const std::string& text) {
  std::istringstream in(text);
  return parseSoundTable(in, "sounds.txt");
}

// Other exception types pass through and fail the test. The fallback text matches no expected
// message, so a call that wrongly succeeds shows up as a mismatch.
std::string errorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(SoundTable, ReadsNamesKindsAndLines) {
  const std::vector<SoundEntry> entries = parse("a.mp3 music\n\n  b.mp3\teffect  \n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a.mp3");
  EXPECT_EQ(entries[0].kind, SoundKind::Music);
  EXPECT_EQ(entries[0].line, 1);
  EXPECT_EQ(entries[1].name, "b.mp3");
  EXPECT_EQ(entries[1].kind, SoundKind::Effect);
  EXPECT_EQ(entries[1].line, 3);
}

// A bare ".mp3" is refused for having no name before the extension. A repeated name is an error
// even with another kind, and is reported at its later line.
TEST(SoundTable, BadLinesAreNamedByFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"a.mp3\n", "sounds.txt:1: expected \"<file name> <effect|music>\", got \"a.mp3\""},
      {"a.mp3 effect loud\n",
       "sounds.txt:1: expected \"<file name> <effect|music>\", got \"a.mp3 effect loud\""},
      {"\na.wav effect\n", "sounds.txt:2: \"a.wav\" is not an .mp3 file name"},
      {".mp3 effect\n", "sounds.txt:1: \".mp3\" is not an .mp3 file name"},
      {"a.mp3 noise\n", "sounds.txt:1: kind \"noise\" is neither effect nor music"},
      {"a.mp3 effect\nb.mp3 effect\na.mp3 music\n", "sounds.txt:3: \"a.mp3\" is listed twice"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(errorOf([&] { parse(text); }), message);
}

// The line in the message comes from the entry itself. The second case uses a name that does exist
// as an effect, which shows that recipes are looked up by kind.
TEST(SoundTable, NamesWithoutARecipeOfTheirKindAreRefused) {
  EXPECT_EQ(errorOf([] {
              makeSound({"nosuch.mp3", SoundKind::Effect, 4}, "sounds.txt");
            }),
            "sounds.txt:4: no effect named \"nosuch.mp3\"");
  EXPECT_EQ(errorOf([] {
              makeSound({"clickbutten.mp3", SoundKind::Music, 2}, "sounds.txt");
            }),
            "sounds.txt:2: no music named \"clickbutten.mp3\"");
}

class GenerateSounds : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps tests of this fixture apart when they run at the same
    // time.
    dir_ = std::filesystem::temp_directory_path() /
           ("soundgen_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string writeTable(const std::string& text) {
    const std::filesystem::path path = dir_ / "sounds.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path.string();
  }
  std::filesystem::path dir_;
};

// The table is the full list the game can play: a recipe left out of it is an error.
TEST_F(GenerateSounds, RefusesATableThatLeavesARecipeOut) {
  // This entry is valid on its own, so parsing succeeds and the refusal must come from the check
  // for completeness.
  const std::string table = writeTable("clickbutten.mp3 effect\n");
  const std::string error = errorOf([&] { generateSounds(table, (dir_ / "out").string()); });
  // Which missing recipe gets named is left open; the message must start its complaint with the
  // table's path.
  EXPECT_NE(error.find(table + ": \""), std::string::npos) << error;
  EXPECT_NE(error.find("is missing"), std::string::npos) << error;
  // The refusal must come before the output directory is created, so a bad table leaves nothing
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out"));
}

TEST_F(GenerateSounds, NamesAMissingTable) {
  const std::string table = (dir_ / "none.txt").string();
  EXPECT_EQ(errorOf([&] { generateSounds(table, (dir_ / "out").string()); }),
            table + ": cannot open the sound table");
}

}  // namespace
}  // namespace soundgen
