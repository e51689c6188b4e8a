#pragma once
// The scene a panel is shown on: the world map or a game. Panels reach it only through this
// interface, which KLMapScene and KLGameScenePanelManger implement, and include neither: here
// a panel opens its neighbours, has what it stored shown arriving, and starts or leaves a
// stage from the level start panel. What only the map shows (its header and fly-ins, its main
// buttons, its doors, its guide) does nothing in a game. A stage that returns to the map
// reaches the new one the same way (game/play/map_return.h).
#include <string>
#include <vector>

#include "game/data/data_records.h"

class KLPanelHost {
 public:
  // The scene the panels are shown on now: the live map, else the live game; null while
  // neither lives.
  static KLPanelHost* current();
  // Each scene class that shows panels installs how its live instance is found, as the
  // program starts. True, so that a file can install it in a constant's initialiser.
  enum class Scene { Map, Game };
  static bool install(Scene scene, KLPanelHost* (*live)());

  // --- the panels beside this one, with the pop-in ------------------------------------------
  virtual void OpenNengLiangBuChongPanel() = 0;
  virtual void OpenBuyDaoJuPanel(const std::string& item) = 0;
  virtual void OpenBuyDaoNoMoney() = 0;
  // The first `count` rewards, already credited.
  virtual void OpenSignGetIteamInPanel(int /*count*/, const std::vector<IteamData>& /*items*/) {}

  // --- what the store already holds, shown arriving -----------------------------------------
  // Currencies fly to the header, which counts them in as they land.
  virtual void SetGameOverGetIteam(int /*count*/, const std::vector<IteamData>& /*items*/) {}
  // An item flies to the menu button.
  virtual void SetGetDaoJuIteam(const IteamData& /*item*/) {}
  // An amount of that currency is still on its way to the header.
  virtual bool isFlyingIn(const std::string& /*id*/) const { return false; }
  // The header, the star-exchange label and the main buttons' pulses, as stored.
  virtual void SetHuoBi() {}
  virtual void SetStarExchangeLabel() {}
  virtual void SetMainUIBtnAct() {}
  // The blocking door, recorded as passed, opens.
  virtual void MagicDoorUnLock(float /*dt*/) {}
  // After a won stage, on the new map: the guide walks on to the next marker (and the level
  // start panel opens when it arrives), or waits at a door that blocks the way.
  virtual void SetGameLevelMarkImageMoveToNextLevel(bool /*walk*/, bool /*openPanel*/) {}
  // The guide and the ring on the stage just won, ready to walk on.
  virtual void SetLevelPrometPos() {}

  // --- the level start panel ------------------------------------------------------------------
  // A win this scene shows whose rewards are not stored yet is stored, once (a game's win
  // panel opened by hand; a decided win stores them at once).
  virtual void storeShownWin() {}
  // The start is decided (the stamina and the gold are there): the panel's stage starts with
  // its choices, paid for here.
  virtual void startStage() = 0;
  // The panel was closed.
  virtual void leaveLevelStart() {}

 protected:
  ~KLPanelHost() = default;
};
