/*
 * Builds a stereo loop by rendering voices and adding them to a buffer whose length is fixed at
 * construction. note, noise and melody all end in place, which turns beats into samples and pan
 * into two gains. finish adds the echo, levels the result and moves the buffer out, so it is
 * called once, after the last note.
 */
#include "tools/soundgen/arrangement.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr float kQuarterTurn = 0.78539816f;  // pi / 4

// Runs the echo round the loop twice, so the echoes of the last bars land on the first ones.
void loopedEcho(Stereo& mix, long delay, float feedback, float wet) {
  const long n = long(mix.left.size());
  Samples left(n, 0.0f), right(n, 0.0f);
  for (int pass = 0; pass < 2; ++pass) {
    for (long i = 0; i < n; ++i) {
      // The remainder is negative while i is below the delay, hence the added n: with n 100, delay
      // 30 and i 10, -20 becomes 80.
      const long from = ((i - delay) % n + n) % n;
      const float dry = 0.5f * (mix.left[from] + mix.right[from]);
      // The dry signal enters on the left only and each side feeds the other, so repeats fall
      // left, right, left, each one weaker by the feedback factor.
      left[i] = dry + feedback * right[from];
      right[i] = feedback * left[from];
    }
  }
  for (long i = 0; i < n; ++i) {
    mix.left[i] += wet * left[i];
    mix.right[i] += wet * right[i];
  }
}

}  // namespace

std::vector<Step> transposed(std::vector<Step> steps, float semitones) {
  // Rests stay at 0; shifted up, they would sound as very low notes.
  for (Step& step : steps)
    if (step.midi > 0) step.midi += semitones;
  return steps;
}

Arrangement::Arrangement(float bpm, int bars) : secondsPerBeat_(60 / bpm), beats_(4.0f * bars) {
  const long length = toSamples(beats_ * secondsPerBeat_);
  mix_.left.assign(length, 0.0f);
  mix_.right.assign(length, 0.0f);
}

void Arrangement::note(const Instrument& instrument, float beat, float beats, float midi,
                       float gain, float pan) {
  place(renderNote(instrument, midiToHz(midi), beats * secondsPerBeat_, gain), beat, pan);
}

void Arrangement::noise(const NoiseBurst& burst, float beat, float beats, float gain, float pan) {
  place(renderNoise(burst, beats * secondsPerBeat_, gain), beat, pan);
}

float Arrangement::melody(const Instrument& instrument, float beat, const std::vector<Step>& steps,
                          float gain, float pan) {
  for (const Step& step : steps) {
    if (step.midi > 0) note(instrument, beat, step.beats, step.midi, gain, pan);
    beat += step.beats;
  }
  return beat;
}

void Arrangement::place(const Samples& voice, float beat, float pan) {
  const long offset = toSamples(beat * secondsPerBeat_);
  // The angle runs from 0 to a quarter turn, which keeps the total power even: centre gives both
  // sides about 0.71, and full left gives 1 and 0.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kQuarterTurn;
  mixLooped(mix_.left, voice, offset, std::cos(angle));
  mixLooped(mix_.right, voice, offset, std::sin(angle));
}

Stereo Arrangement::finish(float echoBeats, float feedback, float wet, float level) {
  loopedEcho(mix_, toSamples(echoBeats * secondsPerBeat_), feedback, wet);
  normalise(mix_, level);
  return std::move(mix_);
}

}  // namespace soundgen
