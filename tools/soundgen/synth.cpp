/*
 * Renders notes and noise bursts sample by sample into mono buffers, which the mixing functions
 * then add into longer ones. A note sums its partials from the oscillator, applies the envelope
 * and gain, and then filters if a cutoff is set; a burst filters noise first and shapes it
 * afterwards. In both, the envelope decides the buffer length from the held time, tail included.
 * Oscillator phases, filter state and noise state belong to one render, so renders don't affect
 * each other.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kSixtyDecibels = 6.9078f;  // ln(1000): time constants to fall by 60 dB
constexpr float kHighestPartial = 18000;   // above this a partial only aliases

// Sine and soft square come from tables: exact enough (-130 dB) and far cheaper than libm.
class WaveTable {
 public:
  static constexpr int kSize = 4096;
  template <typename Shape>
  explicit WaveTable(Shape shape) {
    // Fills kSize + 1 entries. The last repeats the start of the cycle, so interpolating from
    // index 4095 has a right-hand neighbour.
    for (int i = 0; i <= kSize; ++i) table_[i] = float(shape(2 * kPi * i / kSize));
  }
  float at(double p) const {
    const double x = p * kSize;
    const int i = int(x);
    const float frac = float(x - i);
    return table_[i] + (table_[i + 1] - table_[i]) * frac;
  }

 private:
  float table_[kSize + 1];
};

const WaveTable sineTable([](double x) { return std::sin(x); });
// Dividing by tanh(2.5) brings the flattened peaks back to exactly 1.
const WaveTable softSquareTable([](double x) {
  return std::tanh(2.5 * std::sin(x)) / std::tanh(2.5);
});

}  // namespace

float oscillator(Wave wave, double phase) {
  // Keeps only the position within the cycle, from 0 up to 1, as the tables need. Negative phases
  // wrap too: -0.25 becomes 0.75.
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return sineTable.at(p);
    case Wave::Triangle:
      if (p < 0.25) return float(4 * p);
      if (p < 0.75) return float(2 - 4 * p);
      return float(4 * p - 4);
    case Wave::SoftSquare:
      return softSquareTable.at(p);
  }
  return 0;
}

float Envelope::at(float t, float held) const {
  // Both branches meet at level 1 when t reaches the attack. With an attack of 0 the first branch
  // is never taken, so nothing divides by zero.
  float level = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  if (t > held) level *= std::exp(-(t - held) / release);
  return level;
}

float Envelope::length(float held) const {
  float end = held + kSixtyDecibels * release;
  // Without sustain the decay alone may silence the note before its release does. With attack
  // 0.002, decay 0.2 and release 0.05, a note held for 2 s would end at 2.35 s by release but at
  // 1.38 s by decay, so 1.38 is used.
  if (sustain == 0) end = std::min(end, attack + kSixtyDecibels * decay);
  return std::max(end, attack);
}

float midiToHz(float midi) { return 440.0f * std::exp2((midi - 69) / 12); }

Samples renderNote(const Instrument& instrument, float frequency, float held, float gain) {
  Samples out(toSamples(instrument.envelope.length(held)));
  const size_t count = instrument.partials.size();
  std::vector<double> phases(count, 0.0);
  std::vector<float> levels(count), fades(count);
  for (size_t k = 0; k < count; ++k) {
    const Partial& partial = instrument.partials[k];
    levels[k] = partial.gain;
    // Turns the fade time into a factor applied once a sample: a fade of 0.04 s takes 1764 samples
    // to fall to 1/e. A factor of 1 means no fade.
    fades[k] = partial.fade > 0 ? std::exp(-1 / (partial.fade * kSampleRate)) : 1;
  }
  Filter lowPass(Filter::Mode::LowPass, 0.707f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    double f = frequency;
    // Glide counts from the note's start: at -2 octaves a second the frequency has halved after
    // 0.5 s.
    if (instrument.glide != 0) f *= std::exp2(instrument.glide * t);
    if (instrument.vibratoDepth > 0)
      f *= 1 + instrument.vibratoDepth * std::sin(2 * kPi * instrument.vibratoRate * t);
    float sum = 0;
    for (size_t k = 0; k < count; ++k) {
      const double pf = f * instrument.partials[k].ratio;
      // Phase is accumulated rather than computed from t, so glide and vibrato bend the pitch
      // without jumps in the wave. It advances even while the partial is too high to be heard, as
      // does the fade, so a falling glide can bring the partial in smoothly.
      phases[k] += pf / kSampleRate;
      if (pf < kHighestPartial) sum += levels[k] * oscillator(instrument.wave, phases[k]);
      levels[k] *= fades[k];
    }
    float y = sum * instrument.envelope.at(t, held) * gain;
    if (instrument.cutoff > 0) y = lowPass.process(y, instrument.cutoff);
    out[i] = y;
  }
  return out;
}

float Filter::process(float x, float cutoff) {
  // The tangent is costly, so coefficients are recomputed only when the cutoff changes. The
  // initial -1 forces this on the first sample.
  if (cutoff != cutoff_) {
    cutoff_ = cutoff;
    // The cap of 0.45 of the sample rate, 19845 Hz, keeps the tangent away from its pole at half
    // the rate.
    const float g = float(std::tan(kPi * std::min(cutoff, 0.45f * kSampleRate) / kSampleRate));
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  const float a1 = a1_, a2 = a2_, a3 = a3_;
  const float v3 = x - s2_;
  const float v1 = a1 * s1_ + a2 * v3;
  const float v2 = s2_ + a2 * s1_ + a3 * v3;
  s1_ = 2 * v1 - s1_;
  s2_ = 2 * v2 - s2_;
  switch (mode_) {
    case Mode::LowPass:
      return v2;
    case Mode::BandPass:
      return k_ * v1;
    case Mode::HighPass:
      return x - k_ * v1 - v2;
  }
  return 0;
}

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Maps the 32-bit state onto -1 to 1. The shifts never turn a nonzero state into 0, and the
  // constructor rules out starting there.
  return float(state_) / 2147483648.0f - 1.0f;
}

Samples renderNoise(const NoiseBurst& burst, float held, float gain) {
  Samples out(toSamples(burst.envelope.length(held)));
  Noise noise(burst.seed);
  Filter filter(burst.mode, burst.q);
  const float seconds = float(out.size()) / kSampleRate;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    // Equal times give equal frequency ratios: a sweep from 1000 to 4000 Hz passes 2000 halfway.
    // Both ends must be above 0.
    const float cutoff = burst.fromHz * std::pow(burst.toHz / burst.fromHz, t / seconds);
    out[i] = filter.process(noise.next(), cutoff) * burst.envelope.at(t, held) * gain;
  }
  return out;
}

void mixAt(Samples& dst, const Samples& src, long offset, float gain) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void mixLooped(Samples& dst, const Samples& src, long offset, float gain) {
  // The loop must not be empty, since its size is the divisor. In a loop of 100 samples, offset
  // 250 starts at 50, and a source longer than the loop wraps as often as needed.
  size_t at = size_t(offset) % dst.size();
  for (float s : src) {
    dst[at] += s * gain;
    if (++at == dst.size()) at = 0;
  }
}

long toSamples(float seconds) { return std::lround(double(seconds) * kSampleRate); }

float peak(const Samples& samples) {
  float highest = 0;
  for (float s : samples) highest = std::max(highest, std::abs(s));
  return highest;
}

namespace {
void scale(Samples& samples, float factor) {
  for (float& s : samples) s *= factor;
}
}  // namespace

void normalise(Samples& samples, float level) {
  const float highest = peak(samples);
  // Silence is left alone, as there is no peak to divide by. Quiet sounds are raised as well as
  // loud ones lowered: a peak of 0.4 brought to 0.8 doubles every sample.
  if (highest > 0) scale(samples, level / highest);
}

void normalise(Stereo& stereo, float level) {
  const float highest = std::max(peak(stereo.left), peak(stereo.right));
  if (highest == 0) return;
  scale(stereo.left, level / highest);
  scale(stereo.right, level / highest);
}

}  // namespace soundgen
