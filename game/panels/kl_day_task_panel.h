#pragma once
// The daily task panel of the seven task days: which day is today, today's
// task with its one or two rewards, the time left until midnight, and the
// collect button, active once the task is done and its reward not taken.
// Collecting credits the rewards and marks the day in one flush; the
// received-items panel then shows them. At midnight the panel fills itself
// for the new day (which may be past the task days).
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/data_records.h"
#include "game/panels/kl_panel.h"

class KLDayTaskPanel : public KLPanel<KLDayTaskPanel> {
 public:
  static KLDayTaskPanel* create();

  eng::Node* OpenDayTaskPanel();
  // Reads today's task afresh; true when its reward can be collected now.
  bool CheckIsCanGetWard();
  void SetDayTaskPanel();
  // The once-a-second tick: the time left, read from the clock.
  void SetCountDownTime(float dt);
  // Its two buttons; they act on a touch's end while clicks are allowed.
  void GetAward(eng::Ref* sender, eng::ui::TouchEventType type);
  void CloseDayTaskPanel(eng::Ref* sender, eng::ui::TouchEventType type);

  const NewTaskData& getTask() const { return m_Task; }

 private:
  static void SetGetJiangLiData(eng::Node* slot, const std::string& item, int count);

  NewTaskData m_Task;
  int m_FilledDay = -1;  // the day of the year the panel shows
  eng::ui::TextBMFont* m_CountDown = nullptr;
  eng::ui::Button* m_GetAward = nullptr;
};
