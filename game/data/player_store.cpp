// Encoded and raw entries, the first run and the tutorial flags.
#include <algorithm>
#include <array>

#include "engine/runtime/runtime.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_base_tools.h"
#include "game/data/save_store.h"
#include "game/data/stored_int.h"

using namespace kldata;

int KLBaseDataCenter::StageNum = 1;
// The constant is there only so that the reset callback is registered during static
// initialisation.
static const bool kStageNumReset = eng::runtime::onReset([] { KLBaseDataCenter::StageNum = 1; });

namespace {

// These spellings are the stored keys; correcting one would leave the player's saved switch
// unread.
constexpr const char* kMusicKey = "MusicSwich";
constexpr const char* kSoundKey = "SoundSwich";
constexpr const char* kVersionKey = "GameVer";

constexpr std::array<int, 7> kTeachStages = {1, 2, 3, 4, 5, 8, 18};

// Done-flag keys of tutorial kinds 3..9.
const char* teachKey(GameTeachState kind) {
  // Kinds 1 and 2 have no key here and give null, so a caller that may pass them must test the
  // result.
  switch (kind) {
    case GameTeachMonster: return "MonsterGameTeach";
    case GameTeachTieChui: return "TieChuiGameTeach";
    case GameTeachZhaDan: return "ZhaDanGameTeach";
    case GameTeachMoFaBang: return "MoFaBangGameTeach";
    case GameTeachHeiDong: return "HeiDongGameTeach";
    case GameTeachJiQi: return "JIQIGameTeach";
    case GameTeachSuo: return "SuoGameTeach";
    default: return nullptr;
  }
}

// Stages whose tutorial is one of the kinds instead of the per-stage one.
struct StageKind {
  int stage;
  GameTeachState kind;
};
// For these stages the flag of the kind decides, and the per-stage flag is not read by
// getLevelIsTeach.
constexpr std::array<StageKind, 6> kStageKinds = {{{14, GameTeachTieChui},
                                                   {16, GameTeachZhaDan},
                                                   {17, GameTeachMoFaBang},
                                                   {56, GameTeachHeiDong},
                                                   {71, GameTeachSuo},
                                                   {89, GameTeachJiQi}}};

std::string levelTeachName(int stage) { return "GameTeach_" + decimal(stage); }

}  // namespace

// Flushes on each call; to store several entries together, hold a OneFlush around the calls.
void KLBaseDataCenter::saveDataByKeyValue(const std::string& name, const std::string& value) {
  writeText(encodedKey(name), KLBaseTools::vodoSaveData(value.data(), value.size()));
  flush();
}

// Text that does not start with a number reads as 0, and one beyond the int range as the nearest
// int.
int KLBaseDataCenter::loadDataByKey(const std::string& name) { return leadingInt(loadStrDataByKey(name)); }

std::string KLBaseDataCenter::loadStrDataByKey(const std::string& name) {
  return KLBaseTools::vodoParseData(readText(encodedKey(name)));
}

// The switches are raw booleans under their plain keys, not encoded entries, so loadDataByKey
// cannot read them.
bool KLBaseDataCenter::getMusicSwitch() { return readBool(kMusicKey); }
bool KLBaseDataCenter::getSoundSwitch() { return readBool(kSoundKey); }

void KLBaseDataCenter::setMusicSwitch(bool on) {
  writeBool(kMusicKey, on);
  flush();
}

void KLBaseDataCenter::setSoundSwitch(bool on) {
  writeBool(kSoundKey, on);
  flush();
}

bool KLBaseDataCenter::isHaveSaveFile() {
  // Set ahead of the version test so that both a kept save and a fresh one get it: with 12 stages
  // passed, play resumes at 13. The clamped addition keeps a damaged count from overflowing.
  StageNum = addClamped(GetCurMaxPassLevel(), 1);
  // Only a marker below 1.0 means a fresh install; a damaged one (NaN) keeps the save.
  if (!(readFloat(kVersionKey) < 1.0f)) return true;
  // First run only: the bar starts full, both currencies at zero and both switches on. The version
  // marker written below makes later starts return early, so these values are not reset again.
  saveInt("LifeAllValue", kStaminaCap);
  saveInt("LifeCurValue", kStaminaCap);
  saveInt("ZuanShiNum", 0);
  saveInt("JinBiNum", 0);
  saveInt("CurPassMaxLevelNum", 0);
  writeBool(kMusicKey, true);
  writeBool(kSoundKey, true);
  writeFloat(kVersionKey, 1.0f);
  InitSignInData();
  InitMagicDoorData();
  GameTeachInit();
  return false;
}

bool KLBaseDataCenter::init() { return isHaveSaveFile(); }

void KLBaseDataCenter::InitSignInData() {
  saveInt("SignInDay", -1);
  saveInt("IsSignInTodayDay", 0);
  saveInt("SignInNum", 0);
}

// Zero doors passed also makes door 0 the next one, as the count serves as the index of the next
// door.
void KLBaseDataCenter::InitMagicDoorData() { saveInt("CurMagicPassNum", 0); }

void KLBaseDataCenter::InitStarExchange() {
  saveInt("ReceiveStarExchangeNum", 0);
  saveInt("CurAllStarNum", 0);
}

void KLBaseDataCenter::GameTeachInit() {
  for (int n = 1; n <= 7; ++n) saveInt(levelTeachName(n), 0);
  saveInt("XinShouTaskGameTeach", 0);
  // Relies on kinds 3..9 being consecutive and each having a key, since the null of teachKey is
  // not tested here. A new kind in this range needs its case there too.
  for (int kind = GameTeachMonster; kind <= GameTeachSuo; ++kind)
    saveInt(teachKey(static_cast<GameTeachState>(kind)), 0);
}

// True while the tutorial is still to be shown, that is, while its flag is 0. Kinds without a key
// answer false.
bool KLBaseDataCenter::isGameTeach(GameTeachState kind) {
  const char* key = teachKey(kind);
  return key && loadInt(key) == 0;
}

void KLBaseDataCenter::SetIsGameTeach(GameTeachState kind) {
  if (const char* key = teachKey(kind)) saveInt(key, 1);
}

bool KLBaseDataCenter::isGameTeachLevel(int stage) {
  return std::find(kTeachStages.begin(), kTeachStages.end(), stage) != kTeachStages.end();
}

// Stage 14, for example, answers from TieChuiGameTeach, so its tutorial ends through
// SetIsGameTeach and not through setLevelIsTeach(14). Stages in neither table answer false.
bool KLBaseDataCenter::getLevelIsTeach(int stage) {
  for (const StageKind& tied : kStageKinds)
    if (tied.stage == stage) return isGameTeach(tied.kind);
  return isGameTeachLevel(stage) && loadInt(levelTeachName(stage)) == 0;
}

void KLBaseDataCenter::setLevelIsTeach(int stage) { saveInt(levelTeachName(stage), 1); }

void KLBaseDataCenter::setXinShouTaskGameTeach() { saveInt("XinShouTaskGameTeach", 1); }

// This query can write. After stage 5 is passed it answers true while a task day runs; once
// isInNewTaskDay gives -1 it marks the tutorial done, so later calls stop at the first test.
bool KLBaseDataCenter::isXinShouTaskGameTeach() {
  if (GetCurMaxPassLevel() <= 4 || loadInt("XinShouTaskGameTeach") != 0) return false;
  if (isInNewTaskDay() != -1) return true;
  setXinShouTaskGameTeach();
  return false;
}
