#pragma once
// The pop-up panels the world map hosts. The map knows where each goes (its
// z-order, whether it starts hidden, how it goes with the slide-out menu);
// the panel class brings how to make it and how to open it, with one line in
// its own file:
//
//   const MapPanelHost kHosted = KLMapScene::hostPanel(MapPanel::MagicDoor,
//       {[]() -> eng::Node* { return KLMagicDoor::create(); },
//        [](const MapPanelRequest&) { return KLMagicDoor::getInstance()->OpenMagicDoorPanel(); }});
//
// A panel nobody hosts is not created, and opening it does nothing.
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

// What an opening hands its panel: the stage of the level start panel, the
// item of the purchase panel, the flag of the item descriptions, the reward
// list of the sign-in reward panel.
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
