#pragma once
// Stamina coming back, one point every kStaminaSecondsPerPoint up to kStaminaCap, as the map's
// header and the stamina refill panel count it down. Reading credits the points the clock
// says are due (KLBaseDataCenter::GetAddTiLiTime); between reads the game's clock alone moves
// the count, and the store is read again when a point falls due or the clock went back.
namespace kldata {

class StaminaRegen {
 public:
  // Reads the bar from the store, with what is due credited.
  void read();
  // Moves the count on by the clock; false when the store must be read again.
  bool tick();

  // As stored after the read; a damaged save may hold a value past either end of the bar.
  int stamina() const { return stamina_; }
  bool isFull() const { return toNextPoint_ < 0; }
  // Seconds to the next point and to a full bar; -1 when full.
  int toNextPoint() const { return toNextPoint_; }
  int toFull() const;

 private:
  int stamina_ = 0;
  int toNextPoint_ = -1;
  double nextPointAt_ = 0;  // on the game's clock (gameNow)
};

// Takes stamina from the store. Spending from a full bar starts the count of the next point now.
void spendStamina(int amount);

}  // namespace kldata
