// The star-exchange ladder and the two time-locked magic doors.
#include <array>

#include "game/data/game_clock.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/data/stored_int.h"
#include "game/data/year_clock.h"

using namespace kldata;

namespace {

constexpr int kRungs = 14;
constexpr const char* kReceivedKey = "ReceiveStarExchangeNum";
constexpr const char* kDoorsPassedKey = "CurMagicPassNum";
constexpr const char* kWinTimeKey = "MagicDoorWorkTime";

// Rung n needs 50 + 25n stars and pays two of an item, cycling through three.
ExchangeStarData rung(int n) {
  static constexpr std::array<const char*, 3> kItems = {"AddFiveStep", "DaoJu_Hammer", "Mid_EnergyPotion"};
  // Rung 4 needs 150 stars and, as 4 % 3 is 1, pays two of DaoJu_Hammer. The last rung, 13, needs
  // 375.
  return {50 + 25 * n, kItems[n % 3], 2, false};
}

constexpr std::array<MagicDoorData, kMagicDoorCount> kDoors = {{{0, 2, 0, 0, 5}, {0, 3, 0, 0, 15}}};
int waitSeconds(const MagicDoorData& door) {
  return door.days * kSecondsPerDay + door.hours * 3600 + door.minutes * 60 + door.seconds;
}

}  // namespace

int KLBaseDataCenter::GetMagicDoorStage(int door) {
  return door >= 0 && door < kMagicDoorCount ? kMagicDoorStages[door] : 0;
}

// The number of doors passed is also the index of the next door. Standing before or beyond that
// door's stage gives -1.
int KLBaseDataCenter::GetActiveMagicDoor() {
  int passed = loadInt(kDoorsPassedKey);
  // Covers both doors passed as well as a damaged count, either of which would index outside the
  // stage table.
  if (passed < 0 || passed >= kMagicDoorCount) return -1;
  return GetCurMaxPassLevel() == kMagicDoorStages[passed] ? passed : -1;
}

int KLBaseDataCenter::GetReceiveStarExchangeNum() { return loadInt(kReceivedKey); }

ExchangeStarData KLBaseDataCenter::GetCurExchangeStarData() {
  int received = GetReceiveStarExchangeNum();
  if (received >= 0 && received < kRungs) return rung(received);
  // All rungs claimed, or a damaged count: a need of -1 and an empty item tell the caller there is
  // no rung.
  return {-1, "", 1, false};
}

// The star total is not reduced, and whether it suffices is not tested here; the caller must do
// that first.
void KLBaseDataCenter::SaveStarExchangeIteam(ExchangeStarData data) {
  if (data.received) return;
  SaveDaoJu(data.item, data.count, true);
  int n = addClamped(GetReceiveStarExchangeNum(), 1);
  // The flags count from 1: claiming rung 0 writes isExchange_1 and makes rung 1 the current one.
  saveInt("isExchange_" + decimal(n), 1);
  saveInt(kReceivedKey, n);
}

MagicDoorData KLBaseDataCenter::GetMagicDoorData() {
  int passed = loadInt(kDoorsPassedKey);
  if (passed < 0 || passed >= static_cast<int>(kDoors.size())) return {};
  return kDoors[passed];
}

int KLBaseDataCenter::GetMagicDoorWaitTime() { return waitSeconds(GetMagicDoorData()); }

// Starts the wait: GetMagicDoorCountDownTime measures from this moment, so calling it again
// restarts the count.
void KLBaseDataCenter::SaveMagicCountDownTime() { writeMoment(kWinTimeKey, gameNow().utc); }

// Gives -1 both when no door stands here and when the wait is over; GetActiveMagicDoor tells the
// two apart.
int KLBaseDataCenter::GetMagicDoorCountDownTime() {
  int door = GetActiveMagicDoor();
  if (door < 0) return -1;
  // A win time the clock cannot place opens the door rather than keep it shut.
  double elapsed = secondsSinceMoment(kWinTimeKey, gameNow());
  int wait = waitSeconds(kDoors[door]);
  if (elapsed < 0 || elapsed >= wait) return -1;
  // Fractions are dropped, so the last part of a second reads as 0 while the door is still shut.
  return static_cast<int>(wait - elapsed);
}

int KLBaseDataCenter::getCurMagicDoorIndex() {
  int door = GetActiveMagicDoor();
  // Zero still counts as waiting, hence the test for >= 0. Only a door whose wait is running is
  // returned.
  return door >= 0 && GetMagicDoorCountDownTime() >= 0 ? door : -1;
}

// Adds one without any test; RecordMagicDoorPassed is the guarded way in.
void KLBaseDataCenter::SaveMagicDoorData() { addToInt(kDoorsPassedKey, 1); }

bool KLBaseDataCenter::RecordMagicDoorPassed(int door) {
  // Only the door standing in the way now: "door k passed" is written only over "k doors passed".
  if (door < 0 || door != GetActiveMagicDoor()) return false;
  // The count is now door + 1, so a second call for the same door fails the test above and returns
  // false.
  SaveMagicDoorData();
  return true;
}

// True while fewer than two doors are passed, wherever the player stands and whether or not a wait
// is running; getCurMagicDoorIndex answers for a running wait.
bool KLBaseDataCenter::isWaitMagicDoor() { return loadInt(kDoorsPassedKey) <= 1; }
