#pragma once
// The world map: the hub between stages. Built from "GameCsd/MainScene.csb".
#include <vector>

#include "engine/core/scene.h"
#include "game/data/data_records.h"

class KLMapScene : public eng::Layer {
 public:
  // The live map, or null.
  static KLMapScene* Instance;
  // The music and sound switches as the map shows them; they gate playback.
  static bool isPlayMusic;
  static bool isPlaySound;
  // Map buttons react only while set.
  static bool CanClickBtn;

  static eng::Scene* createScene();
  static KLMapScene* create();
  static KLMapScene* getInstance() { return Instance; }
  ~KLMapScene() override;
  bool init() override;

  // Called by the game's end panels on the new map after a won stage: the
  // rewards fly in (they are already stored), the guide walks on.
  void SetGameOverGetIteam(int count, const std::vector<IteamData>& items);
  void SetGameLevelMarkImageMoveToNextLevel(bool walk, bool openPanel);
  void SetLevelPrometPos();

  // Presentation of freshly loaded layouts: the pressed zoom of every button
  // below the node, the glow, outline and shadow of a text label, and that
  // style on every text below the node except inside the scrolling map.
  static void SetBtnPressAnimation(eng::Node* node);
  static void AddFontShow(eng::Node* node);
  static void SetTextShow(eng::Node* node);

 private:
  eng::Node* mainUi = nullptr;
};
