#pragma once
// The command line of the desktop program.
#include <optional>
#include <string>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  std::string saveDir;
  std::string assets;
  bool offscreen = false;
  bool headless = false;  // no window and no renderer: the game runs, nothing is drawn
  long frames = 0;  // 0: until the window closes (offscreen and headless: one frame)
  std::string script;  // a file name or the steps themselves
  std::string screenshot;
  std::optional<long> seed;
  long stage = 0;  // 0: the game starts at the logo
  bool boardOnly = false;  // --stage shows the bare board with the test-play HUD
  bool sandbox = false;
  bool editor = false;
};

extern const char* const kUsage;

// Null with a one-line message in error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

}  // namespace app
