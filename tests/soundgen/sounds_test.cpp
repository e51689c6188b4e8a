// What the player hears, checked on the synthesised samples before encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"

namespace soundgen {
namespace {

// The strongest frequency between `fromHz` and `toHz` in the first 50 ms, by a 1 Hz scan.
float strongestHz(const Samples& s, float fromHz, float toHz) {
  const size_t n = std::min<size_t>(s.size(), kSampleRate / 20);
  float best = 0, bestPower = -1;
  for (float hz = fromHz; hz <= toHz; hz += 1) {
    double re = 0, im = 0;
    for (size_t i = 0; i < n; ++i) {
      const double angle = 6.283185307179586 * hz * i / kSampleRate;
      re += s[i] * std::cos(angle);
      im += s[i] * std::sin(angle);
    }
    if (re * re + im * im > bestPower) {
      bestPower = float(re * re + im * im);
      best = hz;
    }
  }
  return best;
}

TEST(RunSounds, PitchRisesWithTheChainCount) {
  float previous = 0;
  for (int chain = 1; chain <= 7; ++chain) {
    const std::string name = "crushsound" + std::to_string(chain) + ".mp3";
    const float hz = strongestHz(effectRecipes().at(name)(), 300, 1500);
    EXPECT_GT(hz, previous * 1.05f) << name << " at " << hz << " Hz";
    previous = hz;
  }
}

float maxAbs(const Samples& s, size_t from, size_t to) {
  float highest = 0;
  for (size_t i = from; i < to; ++i) highest = std::max(highest, std::abs(s[i]));
  return highest;
}

// Soft: well below full scale but clearly audible; clean: no click at the start or the end.
TEST(Effects, AreSoftAndStartAndEndWithoutAClick) {
  const size_t fiveMs = kSampleRate / 200;
  for (const auto& [name, recipe] : effectRecipes()) {
    SCOPED_TRACE(name);
    const Samples s = recipe();
    ASSERT_GE(s.size(), size_t(toSamples(kShortestEffect)));
    ASSERT_LE(s.size(), size_t(toSamples(kLongestEffect)));
    const float top = peak(s);
    EXPECT_GE(top, 0.25f);
    EXPECT_LE(top, 0.8f);
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(maxAbs(s, s.size() - fiveMs, s.size()), 0.01f);
  }
}

// The step from the last sample back to the first must look like any other step of the music.
float seamStepRank(const Samples& channel) {
  std::vector<float> steps(channel.size() - 1);
  for (size_t i = 1; i < channel.size(); ++i) steps[i - 1] = std::abs(channel[i] - channel[i - 1]);
  const float seam = std::abs(channel.front() - channel.back());
  return float(std::count_if(steps.begin(), steps.end(), [&](float s) { return s >= seam; })) /
         steps.size();
}

TEST(Music, LoopsWithoutASeam) {
  for (const auto& [name, recipe] : musicRecipes()) {
    SCOPED_TRACE(name);
    const Stereo music = recipe();
    ASSERT_EQ(music.left.size(), music.right.size());
    const double seconds = double(music.left.size()) / kSampleRate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 30.0);
    EXPECT_LE(std::max(peak(music.left), peak(music.right)), 0.9f);
    // A seam step bigger than all but 0.1 % of the others is a click at every loop.
    EXPECT_GT(seamStepRank(music.left), 0.001f);
    EXPECT_GT(seamStepRank(music.right), 0.001f);
  }
}

}  // namespace
}  // namespace soundgen
