#pragma once
// The first scene: it prepares the process (texture key, random seed, the
// player's save, the sound switches, the UI atlases, audio) while the
// background and a blinking prompt show, and waits for a tap to open the map.
#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace eng {
class Ref;
class Touch;
}  // namespace eng

class KLLogoScene : public eng::Layer {
 public:
  static constexpr int kBackgroundTag = 1000;
  static constexpr const char* kBackground = "P_main_BG01.jpg";
  static constexpr const char* kPromptFont = "ttf/DFPHaiBaoW12-GB.ttf";
  static constexpr int kPromptTextId = 73;
  // The activity's (UseAndroidApi::kActivityClass) answer to "is sound on", asked once per launch.
  static constexpr const char* kSoundQuestion = "RaVozAvYinXiao";

  static eng::Scene* createScene();
  static KLLogoScene* create();
  bool init() override;

  // The start tap: the map replaces the logo, once.
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);

  // Entries that no control of the logo is bound to, on the touch-ended kind
  // (2) only: the map for players, the stage editor for designers.
  void button1(eng::Ref* sender, int eventType);
  void button2(eng::Ref* sender, int eventType);
  // What the two do, also for the program's --editor flag.
  static void openMap();
  static void openEditor();

 private:
  void loadShow();
  void SetTitleImage();
};
