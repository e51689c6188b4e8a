#pragma once
// Calls to the phone's activity: sounds played on its side, the exit and the page of other
// games.

class UseAndroidApi {
 public:
  // The phone's activity, whose static and instance methods these call.
  static constexpr const char* kActivityClass = "com.mossbell.Frostloop.MyActivity";

  // Plays the activity's sound `sound` (0 the score tick, 1 the first star's fanfare) when
  // the activity has the method and the sound switch is on.
  static void playSoundByName(int sound);
  // The sound switch: whether activity sounds may play.
  static bool StopSoundEffect();

  // The exit confirmed: ending the program is the activity's part. Nothing happens where
  // the activity lacks the method.
  static void RaVozAvGameExit();
  // The activity's page of other games; nothing where it has none.
  static void RaVozAvMoreGame();
  // Whether the running activity can be reached and offers that method (signature "()V").
  static bool hasActivityMethod(const char* method);
};
