/*
 * Turns sound numbers into file names and passes them to the audio service. A call by number looks
 * the file up in a constant table and goes on to the overload taking a file name, which is where
 * the player's switch is tested. Both ways of asking for a sound therefore obey the same switch.
 */
#include "game/panels/kl_play_music.h"

#include <iterator>

#include "engine/services/audio.h"
#include "game/data/game_switches.h"

namespace {

struct NumberedFile {
  int number;
  const char* file;
};

constexpr NumberedFile kMusic[] = {
    {C_MUSIC_MAP, "mapmusic.mp3"},
    {C_MUSIC_GAME, "gamemusic.mp3"},
};

// The crush sounds count up from C_EFFECT_CRUSHSOUND1: adding 2 gives crushsound3.mp3. The seventh
// has its own constant.
constexpr NumberedFile kEffects[] = {
    {C_EFFECT_CRUSH, "effectCrush.mp3"},           {C_EFFECT_ACTION, "actioncallback.mp3"},
    {C_EFFECT_BUTTEN, "clickbutten.mp3"},          {C_EFFECT_HOLYLIGHT, "holylight.mp3"},
    {C_EFFECT_LINEEXPLOER, "lineexploer.mp3"},     {C_EFFECT_BLOCKHIT, "blockhit.mp3"},
    {C_EFFECT_GAMEOVER, "gameover.mp3"},           {C_EFFECT_MACHINE, "machine.mp3"},
    {C_EFFECT_BLOCKBOOM, "blockboom.mp3"},         {C_EFFECT_GAMEWIN, "gamewin.mp3"},
    {C_EFFECT_TAIBANGLE, "taibangle.mp3"},         {C_EFFECT_ZHENBUCUO, "zhenbucuo.mp3"},
    {C_EFFECT_CRUSHSOUND1, "crushsound1.mp3"},     {C_EFFECT_CRUSHSOUND1 + 1, "crushsound2.mp3"},
    {C_EFFECT_CRUSHSOUND1 + 2, "crushsound3.mp3"}, {C_EFFECT_CRUSHSOUND1 + 3, "crushsound4.mp3"},
    {C_EFFECT_CRUSHSOUND1 + 4, "crushsound5.mp3"}, {C_EFFECT_CRUSHSOUND1 + 5, "crushsound6.mp3"},
    {C_EFFECT_CRUSHSOUND7, "crushsound7.mp3"},
};

constexpr const char* kPreloadMusic[] = {"mapmusic.mp3", "gamemusic.mp3"};

// Kept separately from kEffects: lock.mp3, makeblock.mp3 and lockopen.mp3 have no number there, so
// only the overload taking a file name can play them.
constexpr const char* kPreloadEffects[] = {
    "effectCrush.mp3", "actioncallback.mp3", "clickbutten.mp3", "holylight.mp3",   "lineexploer.mp3",
    "blockhit.mp3",    "lock.mp3",           "makeblock.mp3",   "lockopen.mp3",    "gameover.mp3",
    "machine.mp3",     "blockboom.mp3",      "crushsound1.mp3", "crushsound2.mp3", "crushsound3.mp3",
    "crushsound4.mp3", "crushsound5.mp3",    "crushsound6.mp3", "crushsound7.mp3",
};

// A linear search that returns the first match, or null for an unknown number. The array size is
// deduced, so a table can grow without a count to update.
template <std::size_t N>
const char* lookUp(const NumberedFile (&table)[N], int number) {
  for (const NumberedFile& entry : table)
    if (entry.number == number) return entry.file;
  return nullptr;
}

}  // namespace

const char* KLPlayMusic::musicFile(int number) { return lookUp(kMusic, number); }

const char* KLPlayMusic::effectFile(int number) { return lookUp(kEffects, number); }

void KLPlayMusic::init() {
  for (const char* file : kPreloadMusic) eng::audio().preloadBackgroundMusic(file);
  for (const char* file : kPreloadEffects) eng::audio().preloadEffect(file);
}

void KLPlayMusic::playMusic(int number) {
  // An unknown number plays nothing and leaves the current music alone.
  if (const char* file = musicFile(number)) playMusic(file);
}

void KLPlayMusic::playMusic(const char* file) {
  // The switch is tested only when music is started; music already playing needs stopMusic.
  if (kldata::isPlayMusic) eng::audio().playBackgroundMusic(file, true);
}

void KLPlayMusic::stopMusic() { eng::audio().stopBackgroundMusic(false); }

void KLPlayMusic::playEffect(int number) {
  if (const char* file = effectFile(number)) playEffect(file);
}

void KLPlayMusic::playEffect(const char* file) {
  if (kldata::isPlaySound) eng::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void KLPlayMusic::stopEffect() { eng::audio().stopAllEffects(); }
