#include "tools/soundgen/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace soundgen {
namespace {

// Gain of a filter for a steady sine, measured after it has settled.
float filterGain(Filter::Mode mode, float cutoff, float q, float hz) {
  Filter filter(mode, q);
  float highest = 0;
  for (int i = 0; i < kSampleRate / 2; ++i) {
    const float y = filter.process(std::sin(6.2831853f * hz * i / kSampleRate), cutoff);
    if (i > kSampleRate / 4) highest = std::max(highest, std::abs(y));
  }
  return highest;
}

TEST(Filter, PassesAndStopsWhereItShould) {
  struct Case {
    Filter::Mode mode;
    float hz;
    float low, high;
  };
  const Case cases[] = {
      {Filter::Mode::LowPass, 100, 0.95f, 1.05f},   {Filter::Mode::LowPass, 8000, 0, 0.03f},
      {Filter::Mode::BandPass, 1000, 0.95f, 1.05f}, {Filter::Mode::BandPass, 100, 0, 0.1f},
      {Filter::Mode::BandPass, 8000, 0, 0.1f},      {Filter::Mode::HighPass, 8000, 0.95f, 1.05f},
      {Filter::Mode::HighPass, 100, 0, 0.03f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at " << c.hz << " Hz");
    const float gain =
        filterGain(c.mode, 1000, c.mode == Filter::Mode::BandPass ? 2 : 0.707f, c.hz);
    EXPECT_GE(gain, c.low);
    EXPECT_LE(gain, c.high);
  }
}

TEST(Oscillator, SineTableMatchesTheSine) {
  for (int i = 0; i < 10007; ++i) {
    const double phase = i / 10007.0 * 3;  // past one cycle too
    ASSERT_NEAR(oscillator(Wave::Sine, phase), std::sin(6.283185307179586 * phase), 1e-5) << phase;
  }
}

// Notes are cut where the envelope says they end: cutting any earlier would click.
TEST(Envelope, NoteHasDiedAwayAtItsLength) {
  const Envelope envelopes[] = {
      {0.002f, 0.2f, 0, 0.05f},    // struck: the decay ends it
      {0.3f, 0.8f, 0.6f, 0.3f},    // held: the release ends it
      {0.05f, 0.01f, 0.0f, 2.0f},  // short decay, long release
      {0.5f, 0.1f, 0.0f, 0.01f},   // held shorter than the attack
  };
  for (const Envelope& e : envelopes) {
    for (float held : {0.01f, 0.4f}) {
      SCOPED_TRACE(testing::Message() << e.attack << "/" << e.decay << "/" << e.sustain << "/"
                                      << e.release << " held " << held);
      EXPECT_LE(e.at(e.length(held), held), 0.0011f);
    }
  }
}

TEST(Mixing, LoopedMixRingsOnAtTheStart) {
  Samples loop(4, 0.0f);
  mixLooped(loop, {1, 2, 3}, 3, 2);
  EXPECT_EQ(loop, (Samples{4, 6, 0, 2}));
}

}  // namespace
}  // namespace soundgen
