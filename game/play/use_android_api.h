#pragma once
// Calls to the phone's activity that play sounds on its side.

class UseAndroidApi {
 public:
  // Plays the activity's sound `sound` (0 the score tick, 1 the first star's fanfare) when
  // the activity has the method and the sound switch is on.
  static void playSoundByName(int sound);
  // The sound switch: whether activity sounds may play.
  static bool StopSoundEffect();
};
