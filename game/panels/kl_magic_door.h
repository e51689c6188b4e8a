#pragma once
// The magic door panel: the time left until the door in the player's way
// opens by itself, as a countdown and a shrinking bar, and its price in
// diamonds to open it now. The time left is read from the stored win time
// and the clock on every tick, so time spent minimised counts. Either way of
// opening records that door once (KLBaseDataCenter::RecordMagicDoorPassed, which
// the map's own door watch goes through too) and lets the guide walk on.
#include "engine/ui/loading_bar.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/data_records.h"
#include "game/panels/kl_panel.h"

class KLMagicDoor : public KLPanel<KLMagicDoor> {
 public:
  static KLMagicDoor* create();

  eng::Node* OpenMagicDoorPanel();
  void CloseMagicDoorPanel();
  // The once-a-second tick; at the end of the wait the door opens.
  void SetCountDownTime(float dt);
  void SetMagicDoor();
  // Opens the door now for its price: paid at once, shown flying from the
  // header; with too few diamonds nothing is spent.
  void CostJinBiUnlock();

  int getDoor() const { return m_DoorIndex; }
  int getRemaining() const { return m_Remaining; }

 private:
  // The door is open: the panel goes, and the map opens its door when this
  // panel was the one to record it.
  void opened(bool recorded);

  MagicDoorData m_Door;
  int m_DoorIndex = -1;  // the door the panel opened for
  int m_TotalTime = 0;   // its whole wait in seconds; 0 once both doors are passed
  int m_Remaining = -1;  // seconds left at the last tick
  eng::ui::LoadingBar* m_Bar = nullptr;
  eng::ui::TextBMFont* m_Time = nullptr;
};
