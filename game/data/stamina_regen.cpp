/*
 * Keeps a countdown to the next stamina point between reads of the store. A read credits due
 * points and fixes the moment of the next one; ticks then compare that moment with the clock until
 * a new read is needed.
 */
#include "game/data/stamina_regen.h"

#include <algorithm>
#include <cmath>

#include "game/data/game_clock.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"

namespace kldata {

void StaminaRegen::read() {
  const int stored = KLBaseDataCenter::getLifeCurValue();
  toNextPoint_ = -1;
  stamina_ = stored;
  if (stored >= kStaminaCap) return;
  // GetAddTiLiTime stores the value it is given, so a count below zero is repaired to 0 here. The
  // -1 makes it work out the time afresh.
  const int next = KLBaseDataCenter::GetAddTiLiTime(std::max(stored, 0), -1);
  // Read again because the call above may have credited points.
  stamina_ = KLBaseDataCenter::getLifeCurValue();
  if (next < 0 || stamina_ >= kStaminaCap) return;
  toNextPoint_ = next;
  nextPointAt_ = gameNow().utc + next;
}

bool StaminaRegen::tick() {
  const int left = static_cast<int>(std::ceil(nextPointAt_ - gameNow().utc));
  if (left <= 0 || left > toNextPoint_) return false;
  toNextPoint_ = left;
  return true;
}

int StaminaRegen::toFull() const {
  // With three points missing, this is two whole intervals plus the seconds left of the current
  // one.
  return isFull() ? -1 : (kStaminaCap - 1 - stamina_) * kStaminaSecondsPerPoint + toNextPoint_;
}

void spendStamina(int amount) {
  // Must come before the subtraction: afterwards the bar no longer looks full and the count would
  // run from an old base.
  KLBaseDataCenter::CheckIsSaveTiLiCountDownTime(KLBaseDataCenter::getLifeCurValue());
  KLBaseDataCenter::setLifeCurValue(amount, false);
}

}  // namespace kldata
