#pragma once
// The daily sign-in: seven days of rewards, the days of this cycle already
// claimed, and the button that claims today's. A claim is decided at the
// press from the calendar as it is then (the day may have turned since the
// panel opened): the reward and the signed day go to the store in one flush,
// and the received-items panel shows them.
#include "engine/ui/button.h"
#include "game/data/data_records.h"
#include "game/panels/kl_panel.h"

class KLOpenSignInPanel : public KLPanel<KLOpenSignInPanel> {
 public:
  static KLOpenSignInPanel* create();

  eng::Node* OpenSignInPanel();
  // Its two buttons; they act on a touch's end while clicks are allowed.
  void SignIn(eng::Ref* sender, eng::ui::TouchEventType type);
  void CloseSignInPanel(eng::Ref* sender, eng::ui::TouchEventType type);
  // The seven day slots and the button, from the record read last.
  void SetSignPanel(float dt);

  const SignInIteam& getSignInIteam() const { return m_SignIn; }

 private:
  // Days of the shown cycle already claimed: after the seventh sign-in the
  // whole week stays claimed until the next day starts a new one.
  int claimedDays() const;

  SignInIteam m_SignIn;
};
