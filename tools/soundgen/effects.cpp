#include "tools/soundgen/effects.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/instruments.h"

namespace soundgen {
namespace {

constexpr float kTailFade = 0.06f;  // seconds faded out when a tail is cut at the longest length

// An effect under construction: layers placed in time, then levelled and fitted.
class Layers {
 public:
  void note(const Instrument& instrument, float at, float midi, float held, float gain) {
    mixAt(mix_, renderNote(instrument, midiToHz(midi), held, gain), toSamples(at));
  }
  void noise(const NoiseBurst& burst, float at, float held, float gain) {
    mixAt(mix_, renderNoise(burst, held, gain), toSamples(at));
  }
  Samples finish(float level) {
    normalise(mix_, level);
    const size_t longest = toSamples(kLongestEffect);
    if (mix_.size() > longest) {
      const size_t fade = toSamples(kTailFade);
      for (size_t i = 0; i < fade; ++i) mix_[longest - fade + i] *= 1 - float(i + 1) / fade;
      mix_.resize(longest);
    }
    mix_.resize(std::max<size_t>(mix_.size(), toSamples(kShortestEffect)), 0.0f);
    return std::move(mix_);
  }

 private:
  Samples mix_;
};

// A bubble-like pop: a blip that glides up, over a puff of air.
void pop(Layers& s, float at, float midi, float gain) {
  Instrument blip = thump(12);
  blip.envelope = {0.001f, 0.035f, 0, 0.02f};
  s.note(blip, at, midi, 0.03f, gain);
  s.noise({Filter::Mode::BandPass, 2500, 1500, 1.5f, {0.001f, 0.012f, 0, 0.01f}, 7}, at, 0.01f,
          gain * 0.5f);
}

// Played at the end of every removal, often for several pieces at once, so it stays quiet.
Samples actionCallback() {
  Layers s;
  pop(s, 0, 79, 1);
  return s.finish(0.3f);
}

Samples clickButton() {
  Layers s;
  Instrument tick = marimba();
  tick.envelope = {0.0005f, 0.012f, 0, 0.01f};
  s.note(tick, 0, 90, 0.01f, 1);
  s.noise({Filter::Mode::HighPass, 4000, 4000, 0.7f, {0.0005f, 0.004f, 0, 0.004f}, 11}, 0, 0.004f,
          0.4f);
  return s.finish(0.5f);
}

// A piece turning into a special one: a quick glassy arpeggio with a sparkle.
Samples effectCrush() {
  Layers s;
  const float notes[] = {88, 92, 95, 100};
  for (int i = 0; i < 4; ++i) s.note(chime(), 0.055f * i, notes[i], 0.05f, 1 - 0.12f * i);
  s.noise({Filter::Mode::HighPass, 5000, 9000, 0.7f, {0.08f, 0.12f, 0, 0.1f}, 3}, 0, 0.1f, 0.08f);
  return s.finish(0.6f);
}

// The colour explosion: a shimmering chord swelling over a rising breath of air.
Samples holyLight() {
  Layers s;
  const float chord[] = {84, 88, 91, 95, 98};
  for (int i = 0; i < 5; ++i) s.note(chime(), 0.045f * i, chord[i], 0.3f, 0.8f);
  Instrument glow = pad();
  glow.envelope = {0.15f, 0.4f, 0.5f, 0.2f};
  for (float midi : {72.0f, 76.0f, 79.0f}) s.note(glow, 0, midi, 0.5f, 0.3f);
  s.noise({Filter::Mode::HighPass, 2000, 9000, 0.7f, {0.3f, 0.3f, 0.4f, 0.12f}, 5}, 0, 0.35f,
          0.12f);
  return s.finish(0.65f);
}

// Stripe beams: a band of noise sweeping up with a zap above it.
Samples lineExplode() {
  Layers s;
  s.noise({Filter::Mode::BandPass, 500, 7000, 2.5f, {0.04f, 0.12f, 0, 0.06f}, 13}, 0, 0.2f, 1);
  Instrument zap = pluck();
  zap.glide = 2.5f;
  zap.envelope = {0.005f, 0.08f, 0, 0.04f};
  s.note(zap, 0.01f, 76, 0.15f, 0.5f);
  return s.finish(0.6f);
}

// A meteor block or an iron bar hit: a thud, a crack and a faint clink.
Samples blockHit() {
  Layers s;
  s.note(thump(-2.5f), 0, 45, 0.1f, 1);
  s.noise({Filter::Mode::BandPass, 2500, 1200, 1.2f, {0.0005f, 0.02f, 0, 0.015f}, 17}, 0, 0.02f,
          0.7f);
  s.note(metal(), 0.005f, 90, 0.05f, 0.2f);
  return s.finish(0.7f);
}

// A metallic clink, two small hits.
Samples lock() {
  Layers s;
  s.note(metal(), 0, 94, 0.05f, 1);
  s.note(metal(), 0.07f, 98, 0.05f, 0.5f);
  return s.finish(0.55f);
}

// A latch clicking open, then a bright two-note release.
Samples lockOpen() {
  Layers s;
  s.noise({Filter::Mode::BandPass, 3000, 3000, 2, {0.0005f, 0.006f, 0, 0.005f}, 19}, 0, 0.005f,
          0.8f);
  s.note(metal(), 0.01f, 91, 0.05f, 0.6f);
  s.note(chime(), 0.12f, 91, 0.1f, 0.6f);
  s.note(chime(), 0.22f, 96, 0.2f, 0.7f);
  return s.finish(0.6f);
}

// A block set down: two soft wooden knocks.
Samples makeBlock() {
  Layers s;
  Instrument wood = marimba();
  wood.envelope = {0.001f, 0.06f, 0, 0.03f};
  s.note(wood, 0, 55, 0.05f, 1);
  s.note(wood, 0.09f, 62, 0.05f, 0.8f);
  s.note(thump(-2), 0, 43, 0.05f, 0.5f);
  return s.finish(0.55f);
}

// A machine hit: a heavy clank and a little ratchet.
Samples machine() {
  Layers s;
  s.note(thump(-2), 0, 40, 0.08f, 0.8f);
  s.note(metal(), 0, 68, 0.1f, 0.7f);
  for (int i = 0; i < 4; ++i)
    s.noise({Filter::Mode::BandPass, 3200, 3200, 3, {0.0005f, 0.008f, 0, 0.006f}, 23u + i},
            0.12f + 0.05f * i, 0.006f, 0.5f - 0.08f * i);
  return s.finish(0.65f);
}

// A lock breaking: a crack and a scatter of metal pieces.
Samples blockBoom() {
  Layers s;
  s.note(thump(-2.5f), 0, 40, 0.12f, 1);
  s.noise({Filter::Mode::BandPass, 3000, 900, 1, {0.001f, 0.07f, 0, 0.05f}, 29}, 0, 0.05f, 0.8f);
  const float shards[][2] = {{0.03f, 97}, {0.08f, 101}, {0.14f, 94}, {0.21f, 99}, {0.3f, 103}};
  float gain = 0.5f;
  for (const auto& shard : shards) {
    s.note(metal(), shard[0], shard[1], 0.03f, gain);
    gain *= 0.8f;
  }
  return s.finish(0.7f);
}

// The fail panel: three sighing steps down and a long wobbling slide.
Samples gameOver() {
  Layers s;
  Instrument horn = brass();
  horn.cutoff = 1200;
  for (int i = 0; i < 3; ++i) s.note(horn, 0.18f * i, 67.0f - i, 0.13f, 1);
  Instrument slide = horn;
  slide.glide = -0.8f;
  slide.vibratoRate = 6;
  slide.vibratoDepth = 0.02f;
  s.note(slide, 0.54f, 64, 0.3f, 1);
  return s.finish(0.6f);
}

// The win: a short rising fanfare landing on a chord with a sparkle.
Samples gameWin() {
  Layers s;
  const float rise[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) s.note(brass(), 0.1f * i, rise[i], 0.07f, 0.8f);
  for (float midi : {72.0f, 76.0f, 79.0f}) s.note(brass(), 0.3f, midi, 0.4f, 0.6f);
  for (int i = 0; i < 3; ++i) s.note(chime(), 0.32f + 0.06f * i, 91 + 5 * i, 0.05f, 0.3f);
  return s.finish(0.7f);
}

// Praise for six or more chains: a bright climbing arpeggio on chimes and marimba.
Samples taiBangLe() {
  Layers s;
  const float notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) {
    s.note(chime(), 0.07f * i, notes[i], 0.05f, 0.8f);
    s.note(marimba(), 0.07f * i, notes[i] - 12, 0.05f, 0.5f);
  }
  for (float midi : {72.0f, 76.0f, 79.0f}) s.note(marimba(), 0.35f, midi, 0.1f, 0.5f);
  return s.finish(0.65f);
}

// Praise for four or five chains: a smaller two-note chime.
Samples zhenBuCuo() {
  Layers s;
  s.note(chime(), 0, 91, 0.05f, 0.8f);
  s.note(chime(), 0.1f, 96, 0.2f, 1);
  s.note(marimba(), 0.1f, 84, 0.1f, 0.5f);
  return s.finish(0.6f);
}

// The win panel's score count-up, ten a second: a short, dry tick that stays
// out of the way of the music.
Samples scoreTick() {
  Layers s;
  Instrument tick = marimba();
  tick.envelope = {0.0005f, 0.02f, 0, 0.015f};
  s.note(tick, 0, 96, 0.015f, 1);
  return s.finish(0.25f);
}

// The first star of the win panel: two quick chime steps up to a held chord.
Samples starFanfare() {
  Layers s;
  s.note(chime(), 0, 84, 0.05f, 0.7f);
  s.note(chime(), 0.08f, 88, 0.05f, 0.8f);
  for (float midi : {91.0f, 96.0f}) s.note(chime(), 0.16f, midi, 0.25f, 0.8f);
  s.note(marimba(), 0.16f, 79, 0.1f, 0.4f);
  return s.finish(0.6f);
}

// A run removed: a marimba note that climbs the pentatonic scale with the chain count.
template <int Chain>
Samples crushSound() {
  static constexpr float kScale[] = {72, 74, 76, 79, 81, 84, 86};
  const float midi = kScale[Chain - 1];
  Layers s;
  s.note(marimba(), 0, midi, 0.05f, 1);
  s.note(chime(), 0.01f, midi + 12, 0.05f, 0.2f);
  pop(s, 0, midi + 12, 0.15f);
  return s.finish(0.55f);
}

}  // namespace

const std::map<std::string, EffectRecipe>& effectRecipes() {
  static const std::map<std::string, EffectRecipe> recipes = {
      {"effectCrush.mp3", effectCrush},
      {"actioncallback.mp3", actionCallback},
      {"clickbutten.mp3", clickButton},
      {"holylight.mp3", holyLight},
      {"lineexploer.mp3", lineExplode},
      {"blockhit.mp3", blockHit},
      {"lock.mp3", lock},
      {"makeblock.mp3", makeBlock},
      {"lockopen.mp3", lockOpen},
      {"gameover.mp3", gameOver},
      {"machine.mp3", machine},
      {"blockboom.mp3", blockBoom},
      {"gamewin.mp3", gameWin},
      {"taibangle.mp3", taiBangLe},
      {"zhenbucuo.mp3", zhenBuCuo},
      {"scoretick.mp3", scoreTick},
      {"starfanfare.mp3", starFanfare},
      {"crushsound1.mp3", crushSound<1>},
      {"crushsound2.mp3", crushSound<2>},
      {"crushsound3.mp3", crushSound<3>},
      {"crushsound4.mp3", crushSound<4>},
      {"crushsound5.mp3", crushSound<5>},
      {"crushsound6.mp3", crushSound<6>},
      {"crushsound7.mp3", crushSound<7>},
  };
  return recipes;
}

}  // namespace soundgen
