#pragma once
// The switches the whole game reads, owned here below every scene and panel: the music and
// sound switches as shown, which gate playback, and the guard that lets buttons act. The map
// writes them as it is built and as the player sets them, the game and the tutorials set the
// guard while they hold the screen. KLMapScene::isPlayMusic, isPlaySound and CanClickBtn are
// the map's names for these same values.
namespace kldata {

extern bool isPlayMusic;
extern bool isPlaySound;
// Buttons act only while set; false while a scene is built, a tutorial holds it or a decided
// start or end waits for its follow-up.
extern bool CanClickBtn;

}  // namespace kldata
