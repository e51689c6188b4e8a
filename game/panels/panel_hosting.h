#pragma once
// How the pop-up panels join the world map. The map knows where each goes (its z-order,
// whether it starts hidden, how it goes with the slide-out menu); the panel class brings how
// to make it and how to open it, with one line in its own file:
//
//   const MapPanelHost kHosted = klpanels::hostPanel(MapPanel::MagicDoor,
//       {[]() -> eng::Node* { return KLMagicDoor::create(); },
//        [](const MapPanelRequest&) { return KLMagicDoor::getInstance()->OpenMagicDoorPanel(); }});
//
// or, for a panel that opens without arguments:
//
//   using P = KLOpenSignInPanel;
//   const MapPanelHost kHosted = klpanels::hostPanel(MapPanel::SignIn, klpanels::hosting<P, &P::OpenSignInPanel>());
//
// A panel nobody hosts is not created, and opening it does nothing. What a panel asks of the
// scene it is shown on goes through KLPanelHost (game/panels/kl_panel_host.h).
#include <string>
#include <vector>

#include "game/data/data_records.h"

namespace eng {
class Node;
}

// In the order the map creates them.
enum class MapPanel {
  MagicDoor,
  StarExchange,
  NengLiangBuChong,
  ShanDian,
  ChaoZhiLiBao,
  BuyDaoJu,
  BuyDaoNoMoney,
  BuySucc,
  GuanKa,
  DaoJuShuoMing,
  MyBackPackge,
  Set,
  AboutUs,
  Help,
  SignIn,
  SignGetIteam,
  DayTask,
  FeedBack,
};
inline constexpr int kMapPanelCount = static_cast<int>(MapPanel::FeedBack) + 1;

// What an opening hands its panel: the stage of the level start panel, the item of the
// purchase panel, the flag of the item descriptions, the reward list of the sign-in reward
// panel.
struct MapPanelRequest {
  int stage = 0;
  std::string item;
  bool flag = false;
  std::vector<IteamData> items;
};

struct MapPanelHost {
  // The panel layer, created once per map.
  eng::Node* (*create)() = nullptr;
  // Shows it; the layout root for the pop-in, or null when it stayed closed.
  eng::Node* (*open)(const MapPanelRequest& request) = nullptr;
};

namespace klpanels {

// Registers how a panel is made and opened, as the program starts; returns the host it
// replaces. Kept through engine resets: nothing it holds is state that a reset clears.
MapPanelHost hostPanel(MapPanel panel, MapPanelHost host);
// What the map creates and opens for a panel; empty when nobody hosts it.
const MapPanelHost& hostedPanel(MapPanel panel);

// The map makes one with create() and opens the class's current instance.
template <class Panel, eng::Node* (Panel::*Open)()>
MapPanelHost hosting() {
  return {[]() -> eng::Node* { return Panel::create(); },
          [](const MapPanelRequest&) -> eng::Node* {
            Panel* panel = Panel::getInstance();
            return panel ? (panel->*Open)() : nullptr;
          }};
}

}  // namespace klpanels
