/*
 * Composes two looping pieces, each from a list of chords, one a bar, and a tune written as steps
 * of note and length in beats. A bar loop lays the backing at multiples of four beats, then the
 * tune is added twice, the second time quietly and an octave higher in another voice. The finished
 * mix is returned as stereo. The recipe map gives access to both pieces by file name.
 */
#include "tools/soundgen/music.h"

#include <vector>

#include "tools/soundgen/arrangement.h"
#include "tools/soundgen/instruments.h"

namespace soundgen {
namespace {

// The world map: calm, 80 beats a minute, F major, a soft pad under a marimba tune.
Stereo mapMusic() {
  // Each chord is a MIDI root and a flag for minor: 57 with true is A minor. The chord count also
  // sets the number of bars in the song.
  const std::vector<Chord> chords = {{53, false}, {57, true},  {58, false}, {53, false},
                                     {50, true},  {58, false}, {55, true},  {48, false}};
  // Each row adds up to 4 beats and so lines up with one chord. The 8 rows make 32 beats, or 24
  // seconds at 80 a minute; a row with a different sum would shift the tune against the chords
  // after it.
  const std::vector<Step> tune = {
      {72, 1},   {69, 1},  {72, 1}, {77, 1},             // F
      {76, 2},   {72, 1},  {69, 1},                      // Am
      {74, 1.5}, {72, .5}, {70, 1}, {74, 1},             // Bb
      {72, 3},   {0, 1},                                 // F
      {69, 1},   {74, 1},  {77, 1}, {76, .5}, {74, .5},  // Dm
      {74, 1.5}, {72, .5}, {70, 1}, {65, 1},             // Bb
      {67, 1},   {70, 1},  {74, 1}, {72, 1},             // Gm
      {67, 1},   {72, 1},  {76, 2},                      // C, back to the top
  };
  Arrangement song(80, int(chords.size()));
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& c = chords[bar];
    const float beat = 4.0f * bar;
    const float triad[] = {c.root + 12, c.third() + 12, c.fifth() + 12};
    const float pans[] = {-0.4f, 0, 0.4f};
    // The three chord notes are spread from left to right. They are held for slightly less than
    // the bar, and the pad's slow release carries the sound over the bar line.
    for (int i = 0; i < 3; ++i) song.note(pad(), beat, 3.8f, triad[i], 0.16f, pans[i]);
    song.note(bass(), beat, 2.5f, c.root - 12, 0.5f, 0);
    // The fifth on the last beat leads into the next bar's root.
    song.note(bass(), beat + 3, 0.9f, c.fifth() - 12, 0.4f, 0);
    const float arpeggio[] = {c.root + 12, c.fifth() + 12, c.root + 24, c.third() + 24};
    // Indices into the arpeggio, one for each half beat: up through the four notes, then back and
    // forth among the middle ones.
    const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int i = 0; i < 8; ++i)
      song.note(musicBox(), beat + 0.5f * i, 0.4f, arpeggio[pattern[i]], 0.1f, 0.45f);
  }
  song.melody(marimba(), 0, tune, 0.42f, -0.15f);
  song.melody(chime(), 0, transposed(tune, 12), 0.06f, 0.25f);
  return song.finish(0.75f, 0.35f, 0.3f, 0.8f);
}

// The stage: livelier, 120 beats a minute, C major, bouncing bass, off-beat plucks and soft drums.
Stereo gameMusic() {
  const std::vector<Chord> chords = {{48, false}, {55, false}, {57, true},  {53, false},
                                     {48, false}, {55, false}, {53, false}, {55, false},
                                     {57, true},  {53, false}, {50, true},  {55, false}};
  // As in the map tune, each row fills one bar of 4 beats: 12 rows for 12 chords, 48 beats or 24
  // seconds at 120 a minute.
  const std::vector<Step> tune = {
      {76, .5},  {79, .5}, {76, .5}, {72, .5}, {74, 1},  {76, 1},  // C
      {74, .5},  {71, .5}, {67, 1},  {71, .5}, {74, .5}, {79, 1},  // G
      {72, .5},  {76, .5}, {81, 1},  {79, .5}, {76, .5}, {72, 1},  // Am
      {69, .5},  {72, .5}, {77, 1},  {76, 1},  {74, 1},            // F
      {76, .5},  {79, .5}, {84, 1},  {83, .5}, {79, .5}, {76, 1},  // C
      {74, .5},  {79, .5}, {83, 1},  {81, .5}, {79, .5}, {74, 1},  // G
      {72, .5},  {77, .5}, {81, 1},  {79, .5}, {77, .5}, {72, 1},  // F
      {74, 1},   {79, 1},  {0, 2},                                 // G
      {81, 1},   {79, .5}, {76, .5}, {72, 1},  {76, 1},            // Am
      {77, 1},   {76, .5}, {72, .5}, {69, 1},  {72, 1},            // F
      {74, .5},  {77, .5}, {81, 1},  {77, .5}, {74, .5}, {77, 1},  // Dm
      {79, 1.5}, {77, .5}, {74, 1},  {71, 1},                      // G, back to the top
  };
  Arrangement song(120, int(chords.size()));
  const NoiseBurst snare = {Filter::Mode::BandPass, 1800, 1800, 0.7f, {0.001f, 0.07f, 0, 0.05f}};
  const NoiseBurst shaker = {Filter::Mode::HighPass, 7000, 7000, 0.7f, {0.002f, 0.02f, 0, 0.015f}};
  // One counter serves both snare and shaker, so every hit gets its own noise instead of an exact
  // repeat. It starts at 1 on each call and rises by 10 a bar, which keeps the output repeatable;
  // adding or reordering hits changes the noise of those that follow.
  uint32_t seed = 1;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& c = chords[bar];
    const float beat = 4.0f * bar;
    // Semitones above the bass root, one for each half beat. For C the root is 48 - 12 = 36, so
    // the bar plays 36, 36, 48, 36, 43, 36, 48, 43.
    const float bounce[] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int i = 0; i < 8; ++i)
      song.note(bass(), beat + 0.5f * i, 0.4f, c.root - 12 + bounce[i], 0.4f, 0);
    const float triad[] = {c.root + 12, c.third() + 12, c.fifth() + 12};
    const float pans[] = {-0.35f, 0, 0.35f};
    for (int offBeat = 0; offBeat < 4; ++offBeat)
      for (int i = 0; i < 3; ++i)
        song.note(pluck(), beat + offBeat + 0.5f, 0.25f, triad[i], 0.1f, pans[i]);
    for (int i = 0; i < 3; ++i) song.note(pad(), beat, 3.9f, triad[i], 0.06f, pans[i]);
    for (float kick : {0.0f, 2.0f, 2.5f}) song.note(thump(-2), beat + kick, 0.1f, 38, 0.55f, 0);
    for (float backBeat : {1.0f, 3.0f}) {
      NoiseBurst hit = snare;
      hit.seed = seed++;
      song.noise(hit, beat + backBeat, 0.05f, 0.28f, 0.05f);
      // A quiet pitched thump under the noise gives the snare some body.
      song.note(thump(-1.5f), beat + backBeat, 0.05f, 55, 0.12f, 0.05f);
    }
    for (int i = 0; i < 8; ++i) {
      NoiseBurst shake = shaker;
      shake.seed = seed++;
      // Odd steps fall between the beats and are louder, which stresses the off-beat.
      song.noise(shake, beat + 0.5f * i, 0.02f, i % 2 ? 0.1f : 0.06f, 0.3f);
    }
  }
  song.melody(marimba(), 0, tune, 0.5f, 0.1f);
  song.melody(musicBox(), 0, transposed(tune, 12), 0.1f, -0.3f);
  return song.finish(0.75f, 0.25f, 0.18f, 0.8f);
}

}  // namespace

// The map is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::map<std::string, MusicRecipe>& musicRecipes() {
  static const std::map<std::string, MusicRecipe> recipes = {
      {"mapmusic.mp3", mapMusic},
      {"gamemusic.mp3", gameMusic},
  };
  return recipes;
}

}  // namespace soundgen
