/*
 * Checks the save layer from first launch to damaged files. Counters go through KLBaseDataCenter
 * as Base64 of their decimal text under keys that start with Vodo, while the switches, the GameVer
 * marker and the magic door time are raw typed entries. isHaveSaveFile() decides by the marker and
 * writes the initial save when none is found. Tests look at the same store on several levels:
 * getters, stored text, whole snapshots and a second store opened on the file, which sees only
 * what was flushed.
 */
#include <climits>
#include <limits>

#include "game/data/kl_base_tools.h"
#include "game/data/save_store.h"
#include "save_fixture.h"

namespace {

using Kind = eng::SettingsStore::Kind;

TEST_F(SaveFixture, FirstRunWritesExactlyTheInitialSave) {
  // This call is what creates the save: it answers false and leaves the initial entries behind, so
  // a second call would answer differently.
  EXPECT_FALSE(KLBaseDataCenter::isHaveSaveFile());

  std::map<std::string, std::string> expected;
  // Builds an entry in the form snapshot() uses, the kind number, a colon and the stored text,
  // with the key prefix added.
  auto encoded = [&](const std::string& name, const std::string& text) {
    expected["Vodo" + name] = std::to_string(static_cast<int>(Kind::Text)) + ":" + text;
  };
  encoded("LifeAllValue", "MjU=");
  encoded("LifeCurValue", "MjU=");
  encoded("ZuanShiNum", "MA==");
  encoded("JinBiNum", "MA==");
  encoded("CurPassMaxLevelNum", "MA==");
  encoded("SignInDay", "LTE=");
  encoded("IsSignInTodayDay", "MA==");
  encoded("SignInNum", "MA==");
  encoded("CurMagicPassNum", "MA==");
  for (int n = 1; n <= 7; ++n) encoded("GameTeach_" + std::to_string(n), "MA==");
  for (const char* name : {"XinShouTaskGameTeach", "MonsterGameTeach", "TieChuiGameTeach", "ZhaDanGameTeach",
                           "MoFaBangGameTeach", "HeiDongGameTeach", "JIQIGameTeach", "SuoGameTeach"})
    encoded(name, "MA==");

  auto saved = snapshot();
  // The raw entries are only required to exist here and are then removed, so that the comparison
  // below also fails on any unexpected key. Their values are read through typed getters
  // afterwards.
  for (const char* raw : {"MusicSwich", "SoundSwich", "GameVer"}) {
    ASSERT_EQ(saved.count(raw), 1u) << raw;
    saved.erase(raw);
  }
  EXPECT_EQ(saved, expected);

  EXPECT_FLOAT_EQ(store().getFloatForKey("GameVer"), 1.0f);
  EXPECT_TRUE(KLBaseDataCenter::getMusicSwitch());
  EXPECT_TRUE(KLBaseDataCenter::getSoundSwitch());
  // StageNum is the stage to play next, one above the highest passed stage.
  EXPECT_EQ(KLBaseDataCenter::StageNum, 1);
}

TEST_F(SaveFixture, SecondLaunchReadsTheFileBackAndWritesNothing) {
  KLBaseDataCenter::init();
  // The flag chooses the direction: true adds the amount and false takes it away. A fresh save
  // holds 0, so this gives 12.
  KLBaseDataCenter::setZuanShiNum(12, true);
  KLBaseDataCenter::setSoundSwitch(false);
  putInt("CurPassMaxLevelNum", 7);

  // The snapshot is taken after the relaunch and before init(), so an init() that rewrites any
  // entry with another value is caught.
  relaunch();
  auto before = snapshot();
  EXPECT_TRUE(KLBaseDataCenter::init());
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(KLBaseDataCenter::StageNum, 8);
  EXPECT_EQ(storedText("ZuanShiNum"), "MTI=");
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), 12);
  EXPECT_TRUE(KLBaseDataCenter::getMusicSwitch());
  EXPECT_FALSE(KLBaseDataCenter::getSoundSwitch());
}

// NaN compares false with everything, so a test for "below 1" keeps the save, whereas a test for
// "at least 1" would wipe it.
TEST_F(SaveFixture, OnlyAMarkerBelowOneStartsAFreshSave) {
  struct Case {
    float marker;
    bool saveExists;
  } cases[] = {{0.0f, false}, {0.99f, false}, {-1.0f, false}, {1.0f, true}, {2.5f, true},
               {std::numeric_limits<float>::quiet_NaN(), true}};
  for (const Case& c : cases) {
    putInt("JinBiNum", 777);
    store().setFloatForKey("GameVer", c.marker);
    EXPECT_EQ(KLBaseDataCenter::isHaveSaveFile(), c.saveExists) << c.marker;
    // 777 was written before the check, so reading 0 shows that the fresh save replaced the old
    // counters.
    EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), c.saveExists ? 777 : 0) << c.marker;
  }
}

// No init() runs here. The switches are off without their entries, so the "on" of a new save comes
// from the initial write and not from a default in the getter.
TEST_F(SaveFixture, AbsentEntriesReadAsNothing) {
  EXPECT_EQ(KLBaseDataCenter::loadDataByKey("NeverWritten"), 0);
  EXPECT_EQ(KLBaseDataCenter::loadStrDataByKey("NeverWritten"), "");
  EXPECT_FALSE(KLBaseDataCenter::getMusicSwitch());
  EXPECT_FALSE(KLBaseDataCenter::getSoundSwitch());
}

TEST_F(SaveFixture, CountersAreStoredAsBase64OfTheirDecimalText) {
  struct Case {
    int value;
    const char* stored;
  } cases[] = {
      {25, "MjU="},  {0, "MA=="},      {-1, "LTE="},      {12, "MTI="},
      {-40, "LTQw"}, {120, "MTIw"},    {3000, "MzAwMA=="}, {INT_MAX, "MjE0NzQ4MzY0Nw=="},
      {INT_MIN, "LTIxNDc0ODM2NDg="},
  };
  for (const Case& c : cases) {
    putInt("Counter", c.value);
    EXPECT_EQ(storedText("Counter"), c.stored) << c.value;
    EXPECT_EQ(getInt("Counter"), c.value) << c.value;
  }
}

// What a value reads as when the stored text is not what the game wrote.
TEST_F(SaveFixture, DamagedValuesReadUpToTheirFirstStop) {
  // Reading has two stages, each with its own stop: Base64 ends at the first character outside its
  // alphabet, then the number ends at the first non-digit. "NDJhYmM=" decodes in full to 42abc and
  // only then shortens to 42. Unlike atoi, a leading space gives 0, and numbers too large for int
  // end at its limits.
  struct Case {
    const char* stored;
    const char* decoded;
    int value;
  } cases[] = {
      {"MTI=garbage", "12", 12},           // decoding stops at "="
      {"MTI=MzQ=", "12", 12},
      {"MTI", "12", 12},                   // no padding: a group of 3 gives 2 bytes
      {"MTIz", "123", 123},
      {"MTI*MzQ", "12", 12},               // stops at a character outside the alphabet
      {"", "", 0},
      {"M", "", 0},                        // a lone character gives no byte
      {"!!!", "", 0},
      {"\xC4\xE3\xBA\xC3", "", 0},         // not Base64 at all
      {"aGVsbG8=", "hello", 0},            // text that holds no number
      {"NDJhYmM=", "42abc", 42},           // leading digits count
      {"KzE3", "+17", 17},
      {"LQ==", "-", 0},
      {"IDU=", " 5", 0},                   // only a sign may come before the digits
      {"OTk5OTk5OTk5OTk5OTk5OTk5OTk=", "99999999999999999999", INT_MAX},
      {"LTk5OTk5OTk5OTk5", "-99999999999", INT_MIN},
  };
  for (const Case& c : cases) {
    putStoredText("Damaged", c.stored);
    EXPECT_EQ(KLBaseDataCenter::loadStrDataByKey("Damaged"), c.decoded) << c.stored;
    EXPECT_EQ(getInt("Damaged"), c.value) << c.stored;
  }
}

TEST_F(SaveFixture, DamagedCountersStayWithinIntWhenChanged) {
  // The damaged text holds no number and counts as 0, so adding 100 gives exactly 100.
  putStoredText("JinBiNum", "garbage!");
  KLBaseDataCenter::setJinBiNum(100, true);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 100);

  putInt("JinBiNum", INT_MAX);
  KLBaseDataCenter::setJinBiNum(100, true);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), INT_MAX);

  putInt("ZuanShiNum", INT_MIN);
  // Taking away INT_MIN must not be done by negating it, because the result does not fit in an
  // int. The true difference is 0.
  KLBaseDataCenter::setZuanShiNum(INT_MIN, false);
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), 0);
  KLBaseDataCenter::setZuanShiNum(INT_MIN, true);
  // INT_MIN - INT_MAX lies far below the int range and stays at INT_MIN, where wrapping around
  // would give 1.
  KLBaseDataCenter::setZuanShiNum(INT_MAX, false);
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), INT_MIN);
}

TEST_F(SaveFixture, EveryEncodedWriteReachesTheFileAtOnce) {
  KLBaseDataCenter::setJinBiNum(3000, true);
  KLBaseDataCenter::setMusicSwitch(true);
  // A second store on the same file sees only what was flushed.
  std::string error;
  // Opened while the first store is still in use, so nothing here depends on a flush at shutdown.
  auto other = eng::SettingsStore::open(path_, &error);
  ASSERT_TRUE(other) << error;
  EXPECT_EQ(other->getStringForKey("VodoJinBiNum"), "MzAwMA==");
  EXPECT_TRUE(other->getBoolForKey("MusicSwich"));
}

TEST_F(SaveFixture, WritesInsideOneFlushReachTheFileTogetherWhenTheOutermostEnds) {
  // What a second store opened on the file now would read: what a process killed now leaves.
  auto onFile = [&](const std::string& key) {
    std::string error;
    auto other = eng::SettingsStore::open(path_, &error);
    // ASSERT macros return without a value and cannot be used in a lambda that returns one. The
    // failure is noted here, and the null store is handled in the next line.
    EXPECT_TRUE(other) << error;
    return other ? other->getStringForKey(key) : std::string();
  };
  {
    // Flushing is held back for as long as a OneFlush lives. Scopes nest, and only the end of the
    // outermost one writes, so a process killed in between leaves either all of the grouped
    // changes or none of them.
    kldata::OneFlush outer;
    KLBaseDataCenter::setJinBiNum(450, true);
    {
      kldata::OneFlush inner;
      KLBaseDataCenter::setLifeCurValue(5, true);
    }
    KLBaseDataCenter::SaveMagicCountDownTime();
    // Both scopes have written and the inner one has closed, yet the file still shows neither
    // counter.
    EXPECT_EQ(onFile("VodoJinBiNum"), "");
    EXPECT_EQ(onFile("VodoLifeCurValue"), "") << "the inner scope flushed";
  }
  EXPECT_EQ(onFile("VodoJinBiNum"), "NDUw");
  EXPECT_EQ(onFile("VodoLifeCurValue"), "NQ==");
  std::string error;
  auto other = eng::SettingsStore::open(path_, &error);
  ASSERT_TRUE(other) << error;
  // The default of -1 is returned if the entry is absent, so a positive time proves that the raw
  // write was flushed along with the counters.
  EXPECT_GT(other->getDoubleForKey("MagicDoorWorkTime", -1), 0) << "a raw write inside the scope was left behind";
}

TEST_F(SaveFixture, TutorialKindsHaveKeysOfTheirOwn) {
  struct Case {
    GameTeachState kind;
    const char* key;
  } cases[] = {
      {GameTeachMonster, "MonsterGameTeach"}, {GameTeachTieChui, "TieChuiGameTeach"},
      {GameTeachZhaDan, "ZhaDanGameTeach"},   {GameTeachMoFaBang, "MoFaBangGameTeach"},
      {GameTeachHeiDong, "HeiDongGameTeach"}, {GameTeachJiQi, "JIQIGameTeach"},
      {GameTeachSuo, "SuoGameTeach"},
  };
  KLBaseDataCenter::init();
  for (const Case& c : cases) {
    // A stored 0 means the tutorial is still due; SetIsGameTeach() stores 1 and ends it for that
    // kind alone.
    EXPECT_TRUE(KLBaseDataCenter::isGameTeach(c.kind)) << c.key;
    KLBaseDataCenter::SetIsGameTeach(c.kind);
    EXPECT_EQ(getInt(c.key), 1) << c.key;
    EXPECT_FALSE(KLBaseDataCenter::isGameTeach(c.kind)) << c.key;
  }
  // These two kinds have no key behind this pair of calls: setting them writes nothing, and asking
  // answers false.
  auto before = snapshot();
  KLBaseDataCenter::SetIsGameTeach(GameTeachLevel);
  KLBaseDataCenter::SetIsGameTeach(GameTeachXinShouTask);
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(KLBaseDataCenter::isGameTeach(GameTeachLevel));
  EXPECT_FALSE(KLBaseDataCenter::isGameTeach(GameTeachXinShouTask));
}

TEST_F(SaveFixture, StageTutorialsFollowTheirKindOrTheirStageFlag) {
  KLBaseDataCenter::init();
  // Stage 14 follows the GameTeachTieChui kind, as the call further down shows, so this flag must
  // have no effect on it.
  putInt("GameTeach_14", 1);  // not the flag stage 14 reads
  struct Case {
    // Stage 6 has no tutorial although the initial save holds a GameTeach_6 entry, so the
    // existence of a flag does not decide. 0 and 121 lie outside the stages.
    int stage;
    bool teach;
  } cases[] = {{1, true}, {8, true}, {18, true}, {14, true}, {89, true}, {6, false}, {0, false}, {121, false}};
  for (const Case& c : cases) EXPECT_EQ(KLBaseDataCenter::getLevelIsTeach(c.stage), c.teach) << c.stage;

  KLBaseDataCenter::SetIsGameTeach(GameTeachTieChui);
  EXPECT_FALSE(KLBaseDataCenter::getLevelIsTeach(14));
  // Stage 8 has a flag of its own that the initial save does not contain. Absent reads as 0, so
  // the tutorial is due until this call stores 1, and stage 18 is not affected.
  KLBaseDataCenter::setLevelIsTeach(8);
  EXPECT_EQ(storedText("GameTeach_8"), "MQ==");
  EXPECT_FALSE(KLBaseDataCenter::getLevelIsTeach(8));
  EXPECT_TRUE(KLBaseDataCenter::getLevelIsTeach(18));
}

TEST_F(SaveFixture, NoviceTaskTutorialRunsOnlyDuringTheTaskDays) {
  KLBaseDataCenter::init();
  putInt("CurPassMaxLevelNum", 4);
  auto before = snapshot();
  // Before the task days begin the answer is false, and asking must not mark the tutorial as done,
  // or it would be lost when they start.
  EXPECT_FALSE(KLBaseDataCenter::isXinShouTaskGameTeach());
  EXPECT_EQ(snapshot(), before);

  KLBaseDataCenter::SavePassLevelData({5, true, 1});  // the task days start today
  EXPECT_TRUE(KLBaseDataCenter::isXinShouTaskGameTeach());
  EXPECT_EQ(getInt("XinShouTaskGameTeach"), 0);

  // Day indexes run from 0 to 6, so seven days later the period has ended. Now the question itself
  // stores 1 and closes the tutorial for good.
  eng::clock::advance(7 * 86400);  // the seven days are over
  EXPECT_FALSE(KLBaseDataCenter::isXinShouTaskGameTeach());
  EXPECT_EQ(getInt("XinShouTaskGameTeach"), 1);
}

}  // namespace
