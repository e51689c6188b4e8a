#pragma once
// Small additive synthesiser: every sound of the game is built from these parts.
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

struct Stereo {
  Samples left, right;
};

enum class Wave { Sine, Triangle, SoftSquare };

// One cycle of a wave; phase in cycles.
float oscillator(Wave wave, double phase);

// Attack, decay and release in seconds (decay and release are exponential time constants);
// sustain is a level of the peak.
struct Envelope {
  float attack = 0.003f;
  float decay = 0.2f;
  float sustain = 0.0f;
  float release = 0.05f;

  float at(float t, float held) const;
  // Time after which the note is below -60 dB.
  float length(float held) const;
};

// One partial of a tone: frequency ratio, level, and an extra fade (seconds to fall by 1/e,
// 0 = none) so that upper partials die first, as on struck bars and bells.
struct Partial {
  float ratio = 1;
  float gain = 1;
  float fade = 0;
};

struct Instrument {
  Wave wave = Wave::Sine;
  std::vector<Partial> partials = {{1, 1, 0}};
  Envelope envelope;
  float glide = 0;         // octaves per second; negative slides down
  float vibratoRate = 0;   // Hz
  float vibratoDepth = 0;  // fraction of the frequency
  float cutoff = 0;        // low-pass in Hz, 0 = open
};

float midiToHz(float midi);

// One note with its tail, starting at sample 0.
Samples renderNote(const Instrument& instrument, float frequency, float held, float gain);

// Two-integrator state-variable filter: stable at any cutoff, so it can be swept per sample.
class Filter {
 public:
  enum class Mode { LowPass, BandPass, HighPass };
  Filter(Mode mode, float q) : mode_(mode), k_(1.0f / q) {}
  float process(float x, float cutoff);

 private:
  Mode mode_;
  float k_;
  float cutoff_ = -1;  // coefficients below are for this cutoff
  float a1_ = 0, a2_ = 0, a3_ = 0;
  float s1_ = 0, s2_ = 0;
};

// Fixed-seed white noise, so every build makes the same bytes.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float next();

 private:
  uint32_t state_;
};

// Filtered noise under an envelope; the cutoff sweeps exponentially from `fromHz` to `toHz`.
struct NoiseBurst {
  Filter::Mode mode = Filter::Mode::BandPass;
  float fromHz = 1000, toHz = 1000;
  float q = 1;
  Envelope envelope;
  uint32_t seed = 1;
};
Samples renderNoise(const NoiseBurst& burst, float held, float gain);

// Adds `src` into `dst` from `offset` samples on, growing `dst` as needed.
void mixAt(Samples& dst, const Samples& src, long offset, float gain = 1);
// Adds `src` into a loop of fixed length; what runs past the end rings on at the start.
void mixLooped(Samples& dst, const Samples& src, long offset, float gain = 1);

long toSamples(float seconds);
float peak(const Samples& samples);
// Scales to the given peak level (both channels by the same factor).
void normalise(Samples& samples, float level);
void normalise(Stereo& stereo, float level);

}  // namespace soundgen
