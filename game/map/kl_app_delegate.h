#pragma once
// The application object: how the game sets up the engine and what it shows
// first. Every way of running starts through it (the desktop program, the
// level report's runner, the benchmarks, the tests), so none of them repeats
// the design size, the search paths or the frame interval.
#include <array>

class KLAppDelegate {
 public:
  static constexpr float kDesignWidth = 480;
  static constexpr float kDesignHeight = 853;
  static constexpr double kFrameInterval = 1.0 / 60;
  static constexpr std::array<const char*, 5> kSearchPaths = {"CrushRes", "effect", "music", "plist", "GameCsd"};
  static constexpr const char* kTitle = "Glazeberry";

  // The design area with the exact-fit policy, the search paths, the frame
  // interval and the custom layout readers: all a layout, a board or a scene
  // of the game needs before it loads.
  static void setUpEngine();

  // Launch finished: the engine set up and the logo scene run as the first scene.
  bool applicationDidFinishLaunching();
  // The frame loop stops while the program is in the background and goes on
  // when it returns; timers and audio are left to the engine.
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
};
