// Stamina with its ten-minute regeneration, the two currencies and the
// item counts.
#include <algorithm>

#include "game/data/game_clock.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/data/stored_int.h"

using namespace kldata;

namespace {

constexpr const char* kStaminaKey = "LifeCurValue";
constexpr const char* kRegenBaseKey = "LastTiLiCountDownTime";

long long signedAmount(int amount, bool add) { return add ? amount : -static_cast<long long>(amount); }

std::string countName(const std::string& item) { return item + "_Num"; }

}  // namespace

int KLBaseDataCenter::getLifeCurValue() { return loadInt(kStaminaKey); }

void KLBaseDataCenter::setLifeCurValue(int amount, bool add) {
  int value = addClamped(getLifeCurValue(), signedAmount(amount, add));
  if (add) value = std::min(value, kStaminaCap);
  else value = std::max(value, 0);
  saveInt(kStaminaKey, value);
}

int KLBaseDataCenter::getLifeAllValue() { return loadInt("LifeAllValue"); }
void KLBaseDataCenter::setLifeAllValue(int amount, bool add) { addToInt("LifeAllValue", signedAmount(amount, add)); }

int KLBaseDataCenter::getZuanShiNum() { return loadInt("ZuanShiNum"); }
void KLBaseDataCenter::setZuanShiNum(int amount, bool add) { addToInt("ZuanShiNum", signedAmount(amount, add)); }

int KLBaseDataCenter::getJinBiNum() { return loadInt("JinBiNum"); }
void KLBaseDataCenter::setJinBiNum(int amount, bool add) { addToInt("JinBiNum", signedAmount(amount, add)); }

void KLBaseDataCenter::SaveTiLiCountDownTime(double time) { writeYearSeconds(kRegenBaseKey, time, gameNow()); }

double KLBaseDataCenter::GetTiLiCountDownTime() { return readDouble(kRegenBaseKey); }

void KLBaseDataCenter::CheckIsSaveTiLiCountDownTime(int stamina) {
  if (stamina >= kStaminaCap) writeMoment(kRegenBaseKey, gameNow().utc);
}

int KLBaseDataCenter::GetAddTiLiTime(int shown, int countdown) {
  if (shown >= kStaminaCap) return -1;
  const Moment now = gameNow();
  int stored = getLifeCurValue();
  // Spent from a full bar before the base was stored: the count starts now.
  if (stored == kStaminaCap) writeMoment(kRegenBaseKey, now.utc);
  if (stored != shown) saveInt(kStaminaKey, shown);
  if (countdown >= 0) return countdown;

  double elapsed = secondsSinceMoment(kRegenBaseKey, now);
  // A base beyond any plausible time: the count starts afresh from now.
  if (elapsed < 0) elapsed = 0;
  // Time enough for every missing point fills the bar, from any stored count
  // (a damaged save may hold one below zero).
  const double missing = static_cast<double>(kStaminaCap) - shown;
  if (elapsed >= kStaminaSecondsPerPoint * missing) {
    saveInt(kStaminaKey, kStaminaCap);
    return -1;
  }
  const int n = static_cast<int>(elapsed / kStaminaSecondsPerPoint);
  // The base moves on by the points credited. It is written first: the
  // stamina's write flushes both, so a kill keeps them in step.
  const double remainder = elapsed - kStaminaSecondsPerPoint * n;
  writeMoment(kRegenBaseKey, now.utc - remainder);
  saveInt(kStaminaKey, shown + n);
  return static_cast<int>(kStaminaSecondsPerPoint - remainder);
}

int KLBaseDataCenter::getDaoJuNum(const std::string& item) { return loadInt(countName(item)); }

void KLBaseDataCenter::SaveDaoJu(const std::string& item, int amount, bool add) {
  if (item.empty()) return;
  int value = addClamped(getDaoJuNum(item), signedAmount(amount, add));
  saveInt(countName(item), std::max(value, 0));
}
