#pragma once
// The received-items panel: the one or two rewards of a sign-in or a daily
// task. They are credited when the claim is decided (CreditIteams, in the
// claim's flush); closing the panel only shows them flying in.
#include <array>
#include <vector>

#include "engine/ui/widget.h"
#include "game/data/data_records.h"
#include "game/panels/kl_panel.h"

class KLSignInGetIteamPanel : public KLPanel<KLSignInGetIteamPanel> {
 public:
  static constexpr int kMaxItems = 2;

  static KLSignInGetIteamPanel* create();

  // Adds each reward to the store: stamina, diamonds and gold to their
  // counts, any other identifier to the items. Empty names and zero amounts
  // are skipped. The caller holds the flush of its claim.
  static void CreditIteams(const std::vector<IteamData>& items);

  // Shows the first `count` items (at most two); null, and nothing shown,
  // when that leaves none.
  eng::Node* OpenSignInGetIteamPanel(int count, const std::vector<IteamData>& items);
  // Its button: the panel goes and the rewards fly to the header or the menu.
  void CloseSignInGetIteamPanel(eng::Ref* sender, eng::ui::TouchEventType type);

  int getCount() const { return m_Count; }
  const std::array<IteamData, kMaxItems>& getItems() const { return m_Items; }

 private:
  void SetSignGetIteamPanel();

  int m_Count = 0;
  std::array<IteamData, kMaxItems> m_Items;
};
