#pragma once
// A bar-based loop: notes placed by beat into a stereo buffer of fixed length, where notes that
// ring past the end carry on at the start, so the loop has no seam.
#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

struct Chord {
  float root;  // MIDI note
  bool minor;
  float third() const { return root + (minor ? 3 : 4); }
  float fifth() const { return root + 7; }
};

// One melody step; a MIDI note of 0 is a rest.
struct Step {
  float midi;
  float beats;
};

std::vector<Step> transposed(std::vector<Step> steps, float semitones);

class Arrangement {
 public:
  Arrangement(float bpm, int bars);  // 4/4

  float beats() const { return beats_; }
  // Pan runs from -1 (left) to 1 (right).
  void note(const Instrument& instrument, float beat, float beats, float midi, float gain,
            float pan);
  void noise(const NoiseBurst& burst, float beat, float beats, float gain, float pan);
  // Plays the steps one after the other from `beat`; returns the beat after the last.
  float melody(const Instrument& instrument, float beat, const std::vector<Step>& steps, float gain,
               float pan);
  // A ping-pong echo that wraps around the loop, then the whole mix levelled to `level`.
  Stereo finish(float echoBeats, float feedback, float wet, float level);

 private:
  void place(const Samples& voice, float beat, float pan);

  float secondsPerBeat_;
  float beats_;
  Stereo mix_;
};

}  // namespace soundgen
