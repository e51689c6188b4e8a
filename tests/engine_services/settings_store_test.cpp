/*
 * Tests the settings store, which keeps typed values by key in an SQLite file. Setters leave their
 * values pending, getters see them at once, and flush writes them to the file. Many tests
 * therefore write, flush, close the store by leaving a scope, and open the same path again to see
 * what really reached the disk. A child process stands in for another program run, including one
 * that ends abruptly or is killed while writing. The last group feeds open files and paths it must
 * reject, and checks both the error text and that nothing on disk changed.
 */
#include "engine/services/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "tests/engine_services/child_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

using eng::SettingsStore;
using gbtest::ChildProcess;
using gbtest::TempDir;

namespace {

// An ASSERT macro cannot be used in a function that returns a value, so a failed open is recorded
// with EXPECT together with the store's own message.
std::unique_ptr<SettingsStore> openStore(const std::string& path) {
  std::string error;
  auto store = SettingsStore::open(path, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

template <typename T>
bool sameBits(T a, T b) {
  // Comparing bytes tells -0.0 from 0.0, which == treats as equal.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// One value of every kind, including those that round-trip badly through
// text or through a REAL column.
struct Sample {
  // The length of 20 carries the text past its embedded zero byte. The four escaped bytes before
  // it are not valid UTF-8, so the store has to keep text as raw bytes.
  std::string text = std::string("GBK \xb5\xe3\xbb\xf7 = MjU=\0tail", 20);
  bool yes = true, no = false;
  int low = INT_MIN, high = INT_MAX;
  // 1e-45f rounds to the smallest float above zero, which is lost if a conversion flushes tiny
  // values to zero.
  float tenth = 0.1f, tinyFloat = 1e-45f, negZero = -0.0f, nanFloat = std::nanf("");
  double third = 1.0 / 3.0, huge = 1e308, infinite = INFINITY, nanDouble = std::nan("");

  // Only sets the values; the caller decides when to flush, so the same sample can be checked
  // while still pending.
  void write(SettingsStore& s) const {
    s.setStringForKey("text", text);
    s.setStringForKey("empty", "");
    s.setBoolForKey("yes", yes);
    s.setBoolForKey("no", no);
    s.setIntegerForKey("low", low);
    s.setIntegerForKey("high", high);
    s.setFloatForKey("tenth", tenth);
    s.setFloatForKey("tinyFloat", tinyFloat);
    s.setFloatForKey("negZero", negZero);
    s.setFloatForKey("nanFloat", nanFloat);
    s.setDoubleForKey("third", third);
    s.setDoubleForKey("huge", huge);
    s.setDoubleForKey("infinite", infinite);
    s.setDoubleForKey("nanDouble", nanDouble);
  }

  // Each default differs from the stored value, for example true for "no" and 7 for the numbers,
  // so a missing key cannot pass. NaN is checked with isnan, since it never equals itself.
  void expectIn(const SettingsStore& s) const {
    EXPECT_EQ(s.getStringForKey("text", "?"), text);
    EXPECT_EQ(s.getStringForKey("empty", "?"), "");
    EXPECT_TRUE(s.getBoolForKey("yes", false));
    EXPECT_FALSE(s.getBoolForKey("no", true));
    EXPECT_EQ(s.getIntegerForKey("low", 7), low);
    EXPECT_EQ(s.getIntegerForKey("high", 7), high);
    EXPECT_TRUE(sameBits(s.getFloatForKey("tenth", 7), tenth));
    EXPECT_TRUE(sameBits(s.getFloatForKey("tinyFloat", 7), tinyFloat));
    EXPECT_TRUE(sameBits(s.getFloatForKey("negZero", 7), negZero));
    EXPECT_TRUE(std::isnan(s.getFloatForKey("nanFloat", 7)));
    EXPECT_TRUE(sameBits(s.getDoubleForKey("third", 7), third));
    EXPECT_TRUE(sameBits(s.getDoubleForKey("huge", 7), huge));
    EXPECT_TRUE(sameBits(s.getDoubleForKey("infinite", 7), infinite));
    EXPECT_TRUE(std::isnan(s.getDoubleForKey("nanDouble", 7)));
  }
};

TEST(SettingsStore, EveryKindReadsBackExactlyBeforeAndAfterReopening) {
  TempDir dir;
  Sample sample;
  {
    auto store = openStore(dir.file("save.db"));
    sample.write(*store);
    sample.expectIn(*store);  // reads see pending writes at once
    ASSERT_TRUE(store->flush());
  }
  auto store = openStore(dir.file("save.db"));
  sample.expectIn(*store);
}

TEST(SettingsStore, AValueOfAnotherKindReadsAsTheDefault) {
  TempDir dir;
  {
    auto store = openStore(dir.file("save.db"));
    store->setBoolForKey("bool", true);
    store->setIntegerForKey("int", 12);
    store->setFloatForKey("float", 2.5f);
    store->setDoubleForKey("double", 2.5);
    store->setStringForKey("text", "12");
    // This key reaches the file as an integer first and is then replaced by text; after reopening,
    // no trace of the old kind may remain.
    store->setIntegerForKey("retyped", 5);
    ASSERT_TRUE(store->flush());
    store->setStringForKey("retyped", "now text");
    ASSERT_TRUE(store->flush());
  }
  auto store = openStore(dir.file("save.db"));
  struct Case {
    const char* key;
    bool asBool;
    int asInt;
    float asFloat;
    double asDouble;
    const char* asText;
  } cases[] = {
      {"bool", true, -1, -1, -1, "-"},
      {"int", false, 12, -1, -1, "-"},
      {"float", false, -1, 2.5f, -1, "-"},
      {"double", false, -1, -1, 2.5, "-"},
      {"text", false, -1, -1, -1, "12"},
      {"retyped", false, -1, -1, -1, "now text"},
      {"absent", false, -1, -1, -1, "-"},
  };
  // Each key is read through all five getters, and only the one of its own kind may return the
  // value. The integer 12 does not read as text, nor the text "12" as an integer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->getBoolForKey(c.key, false), c.asBool);
    EXPECT_EQ(store->getIntegerForKey(c.key, -1), c.asInt);
    EXPECT_EQ(store->getFloatForKey(c.key, -1), c.asFloat);
    EXPECT_EQ(store->getDoubleForKey(c.key, -1), c.asDouble);
    EXPECT_EQ(store->getStringForKey(c.key, "-"), c.asText);
  }
}

TEST(SettingsStore, EntriesListEveryValueByKeyWithItsKind) {
  TempDir dir;
  auto store = openStore(dir.file("save.db"));
  store->setStringForKey("VodoZuanShiNum", "MA==");
  store->setDoubleForKey("MagicDoorWorkTime", 86400.5);
  store->setFloatForKey("GameVer", 1.0f);
  store->setBoolForKey("MusicSwich", true);
  store->setIntegerForKey("Count", -3);
  ASSERT_TRUE(store->flush());
  store->setFloatForKey("Pending", 0.1f);  // not flushed yet, listed all the same

  using K = SettingsStore::Kind;
  // The list is ordered by key, not by order of writing, and the pending value takes its sorted
  // place among the flushed ones. Numbers appear in short form: 0.1f gives "0.1", not the longer
  // digits of its exact value.
  std::vector<std::tuple<std::string, K, std::string>> expected = {
      {"Count", K::Int, "-3"},           {"GameVer", K::Float, "1"},
      {"MagicDoorWorkTime", K::Double, "86400.5"}, {"MusicSwich", K::Bool, "true"},
      {"Pending", K::Float, "0.1"},      {"VodoZuanShiNum", K::Text, "MA=="},
  };
  std::vector<std::tuple<std::string, K, std::string>> actual;
  for (const auto& e : store->entries()) actual.emplace_back(e.key, e.kind, e.text);
  EXPECT_EQ(actual, expected);
}

TEST(SettingsStore, ANewProcessReadsWhatWasFlushed) {
  TempDir dir;
  std::string path = dir.file("save.db");
  {
    auto store = openStore(path);
    store->setStringForKey("VodoLifeCurValue", "MjU=");
    store->setBoolForKey("SoundSwich", true);
    store->setDoubleForKey("LastTiLiCountDownTime", 31449599.0);
    ASSERT_TRUE(store->flush());
    // The child opens the file while this process still has its store open, so flushed data must
    // be readable without closing first.
    ChildProcess child({"dump", path});
    EXPECT_EQ(child.readAll(),
              "LastTiLiCountDownTime\tdouble\t31449599\n"
              "SoundSwich\tbool\ttrue\n"
              "VodoLifeCurValue\ttext\tMjU=\n");
    EXPECT_EQ(child.wait(), 0);
  }
}

TEST(SettingsStore, AnotherProcessEndingWithoutCleanUpKeepsItsFlushedWritesOnly) {
  TempDir dir;
  std::string path = dir.file("save.db");
  // The child leaves through _exit, so no destructor gets a chance to flush. The two steps after
  // "flush" must be lost: "name" keeps its first value, "unflushed" does not exist, and three
  // entries remain.
  ChildProcess child({"script", path, "s:name=flushed", "f:GameVer=0x1p+0", "i:count=-7", "flush",
                      "s:name=overwritten later", "b:unflushed=1"});
  ASSERT_EQ(child.wait(), 0);
  auto store = openStore(path);
  EXPECT_EQ(store->getStringForKey("name"), "flushed");
  EXPECT_EQ(store->getFloatForKey("GameVer"), 1.0f);
  EXPECT_EQ(store->getIntegerForKey("count"), -7);
  EXPECT_FALSE(store->getBoolForKey("unflushed", false));
  EXPECT_EQ(store->entries().size(), 3u);
}

// The burst writes a counter i as "last", "s" and "n<i % 50>" in one flush
// and reports i once the flush has returned.
void expectConsistentBurst(const SettingsStore& store, int reported) {
  int last = store.getIntegerForKey("last", -1);
  // last may be higher than reported, because the kill can fall after a flush has finished but
  // before its number is printed. A lower value would mean that a reported flush has vanished.
  ASSERT_GE(last, reported) << "a reported flush was lost";
  EXPECT_EQ(store.getStringForKey("s"), std::to_string(last));
  EXPECT_EQ(store.getDoubleForKey("half"), last / 2.0);
  for (int slot = 0; slot < 50; ++slot) {
    // Finds the newest counter up to last that falls in this slot. With last = 120 and slot 30,
    // the difference 90 leaves 40, giving 80. With last = 17 and slot 20, the -3 wraps to 47,
    // giving -30: that slot was never written, so the default -1 is expected. Adding 50 is needed
    // because % keeps the sign of a negative number in C++.
    int expected = last - ((last - slot) % 50 + 50) % 50;
    EXPECT_EQ(store.getIntegerForKey("n" + std::to_string(slot), -1), expected >= 0 ? expected : -1)
        << "slot " << slot << " after " << last;
  }
}

TEST(SettingsStore, KillingAWriterMidBurstLosesNoFlushedValueAndLeavesTheFileSound) {
  TempDir dir;
  std::string path = dir.file("save.db");
  int reported = -1;
  // The rounds share one file and the child resumes at the stored counter plus one, so each round
  // also tests writing to a store that was left by a killed process.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    {
      ChildProcess child({"burst", path});
      std::string line;
      // Later rounds let the child run longer before the kill: 3 reports in round 0, 10 in round
      // 1, up to 38 in round 5.
      for (int seen = 0; seen < 3 + 7 * round && child.readLine(&line); ++seen) reported = std::stoi(line);
      child.killNow();
      while (child.readLine(&line)) reported = std::stoi(line);  // reports already in the pipe
      int status = child.wait();
      // A child that stopped because a flush failed would end with an exit code instead of a
      // signal, and is caught here.
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
    }
    // Counting starts at 0, so three reports in round 0 end at 2 or above. In later rounds the
    // counter starts higher, so the bound still holds.
    ASSERT_GE(reported, 3 + 7 * round - 1);
    std::string error;
    auto store = SettingsStore::open(path, &error);
    ASSERT_TRUE(store) << error;
    expectConsistentBurst(*store, reported);
  }
}

TEST(SettingsStore, ClosingTheSharedStoreFlushesPendingWrites) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(SettingsStore::openShared(dir.file("save.db"), &error)) << error;
  ASSERT_NE(SettingsStore::shared(), nullptr);
  EXPECT_EQ(SettingsStore::shared()->path(), dir.file("save.db"));
  SettingsStore::shared()->setIntegerForKey("pending", 9);
  // There is no explicit flush before this, so the value found by the reopened store can only have
  // been written by the close.
  SettingsStore::closeShared();
  EXPECT_EQ(SettingsStore::shared(), nullptr);
  EXPECT_EQ(openStore(dir.file("save.db"))->getIntegerForKey("pending"), 9);
}

TEST(SettingsStore, AFailedFlushKeepsTheWritesForTheNextOne) {
  TempDir dir;
  std::string path = dir.file("save.db");
  auto store = openStore(path);
  store->setIntegerForKey("a", 1);
  ASSERT_TRUE(store->flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // A second connection takes the exclusive lock on the database, so the store's flush cannot
  // write until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->setIntegerForKey("a", 2);
  {
    gbtest::LogCapture log;
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
  }
  // The failed flush must not drop the pending value or fall back to the 1 that is in the file.
  EXPECT_EQ(store->getIntegerForKey("a"), 2);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_TRUE(store->flush());
  // Closes the store first, so that the check below reads the file and not values held in memory.
  store.reset();
  EXPECT_EQ(openStore(path)->getIntegerForKey("a"), 2);
}

TEST(SettingsStore, AZeroLengthFileIsTakenAsANewStore) {
  TempDir dir;
  // SQLite itself treats an empty file as an empty database, unlike the files with foreign content
  // further down.
  gbtest::writeFile(dir.file("save.db"), "");
  {
    auto store = openStore(dir.file("save.db"));
    store->setIntegerForKey("k", 3);
    ASSERT_TRUE(store->flush());
  }
  EXPECT_EQ(openStore(dir.file("save.db"))->getIntegerForKey("k"), 3);
}

// Every file in the folder with its size and a hash of its bytes.
std::map<std::string, std::string> snapshot(const TempDir& dir) {
  std::map<std::string, std::string> files;
  // Listing the whole folder, not just the store, also reveals side files such as a journal that a
  // rejected open might leave behind.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
    std::string name = e.path().filename().string();
    if (!e.is_regular_file()) {
      files[name] = "folder";
      continue;
    }
    std::string bytes = gbtest::readFile(e.path().string());
    files[name] = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>()(bytes));
  }
  return files;
}

// Goes to SQLite directly, past the store, to make databases the store would not write itself.
// sqlite3_open creates the file if it is missing. The error message belongs to the caller, and
// freeing null is harmless.
void runSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// A store large enough to span many pages, closed cleanly.
void makeBigStore(const std::string& path) {
  auto store = openStore(path);
  // 400 values of 100 characters make at least 40000 bytes, so the damage done by the callers hits
  // pages that are in use.
  for (int i = 0; i < 400; ++i) store->setStringForKey("key" + std::to_string(i), std::string(100, 'a' + i % 26));
  ASSERT_TRUE(store->flush());
}

TEST(SettingsStore, UnusableFilesAreReportedAndLeftUntouched) {
  struct Case {
    const char* name;
    // Builds the bad file at the given path; cause is a piece of text that the error must contain.
    std::function<void(const std::string& path)> make;
    const char* cause;
  } cases[] = {
      {"garbage", [](const std::string& p) { gbtest::writeFile(p, std::string(5000, '\x5a') + "\x01\x02"); },
       "not an SQLite database"},
      {"text file", [](const std::string& p) { gbtest::writeFile(p, "MusicSwich=1\nSoundSwich=0\n"); },
       "not an SQLite database"},
      {"another program's database",
       [](const std::string& p) { runSql(p, "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES ('x');"); },
       "another program"},
      {"an empty database of another program", [](const std::string& p) { runSql(p, "PRAGMA application_id = 7;"); },
       "another program"},
      {"newer format",
       [](const std::string& p) {
         // The temporary store is closed at the end of this statement, leaving a valid file whose
         // version number is then raised.
         openStore(p);
         runSql(p, "PRAGMA user_version = 2;");
       },
       "newer version"},
      {"truncated",
       [](const std::string& p) {
         makeBigStore(p);
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
       },
       "damaged"},
      {"overwritten page",
       [](const std::string& p) {
         makeBigStore(p);
         std::string bytes = gbtest::readFile(p);
         // Overwrites bytes 4104 to 8191 and leaves the start of the file alone, so it still has a
         // valid SQLite header and the damage must be found deeper in.
         for (size_t i = 4096 + 8; i < 8192 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
         gbtest::writeFile(p, bytes);
       },
       "damaged"},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = dir.file("save.db");
    c.make(path);
    // Taken after the bad file is made and before the first open, so that any difference later
    // comes from the store.
    auto before = snapshot(dir);

    std::string error;
    EXPECT_EQ(SettingsStore::open(path, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    std::string sharedError;
    // The shared store must fail with the same message and stay null, rather than hold a
    // half-opened store.
    EXPECT_FALSE(SettingsStore::openShared(path, &sharedError));
    EXPECT_EQ(SettingsStore::shared(), nullptr);
    EXPECT_EQ(sharedError, error);

    EXPECT_EQ(snapshot(dir), before) << "the file or its folder changed";
  }
}

TEST(SettingsStore, AFileThatMayNotBeWrittenIsReportedAndLeftUntouched) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  std::string path = dir.file("save.db");
  // The store lives only for this statement, so it is closed before the file is made read-only and
  // the snapshot is taken.
  openStore(path)->setIntegerForKey("k", 1);
  chmod(path.c_str(), 0444);
  auto before = snapshot(dir);
  std::string error;
  EXPECT_EQ(SettingsStore::open(path, &error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
  EXPECT_EQ(snapshot(dir), before);
}

TEST(SettingsStore, AMissingFolderIsReportedWithThePath) {
  TempDir dir;
  // Several parent folders are missing; open has to report this instead of creating them.
  std::string path = dir.file("no/such/folder/save.db");
  std::string error;
  EXPECT_EQ(SettingsStore::open(path, &error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
