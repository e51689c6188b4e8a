#pragma once
// The frame loop shared by the window, the offscreen and the headless modes. In real time
// (a window) it keeps to the director's frame interval in real time, sleeping in the event
// queue until the next frame is due (no busy loop; with vsync the swap lines
// the frame up with the display), and it waits on events alone while the
// window is minimised. Otherwise (offscreen runs) every frame is exactly one
// interval and nothing waits.
#include <functional>

namespace eng::platform {

class ScriptPlayer;
class Window;

struct LoopOptions {
  // Frames to run after the script, if any, has played; 0 runs until the
  // window closes.
  long frames = 0;
  bool realTime = true;
  ScriptPlayer* script = nullptr;
  // Called after the last frame is drawn and before it is shown: the moment
  // to read its pixels.
  std::function<void()> onLastFrame;
};

// Ends the running loop after the frame in progress, as closing the window
// does (the game's exit confirmation).
void stopFrameLoop();

// The number of frames drawn, once the loop ends (or a script step fails:
// see ScriptPlayer::failed).
long runFrameLoop(Window& window, const LoopOptions& options);
// The same without a window: the director steps, nothing is drawn and no
// event comes but the script's (runs that only read the save).
long runHeadlessLoop(const LoopOptions& options);

}  // namespace eng::platform
