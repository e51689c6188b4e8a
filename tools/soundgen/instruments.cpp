/*
 * Builds each voice from a default Instrument and returns it by value, so a caller can alter its
 * copy freely. The voices differ mainly in their partials, listed as ratio, level and fade, and in
 * their envelope of attack, decay, sustain and release. Most have a sustain of 0 and die away even
 * while held; brass, pad and bass settle at a level until released.
 */
#include "tools/soundgen/instruments.h"

namespace soundgen {

Instrument marimba() {
  Instrument i;
  i.partials = {{1, 1, 0}, {3.93f, 0.3f, 0.04f}, {9.2f, 0.08f, 0.015f}};
  i.envelope = {0.002f, 0.2f, 0, 0.05f};
  return i;
}

Instrument chime() {
  Instrument i;
  i.partials = {{1, 1, 0},
                {2.01f, 0.35f, 0.25f},
                {2.76f, 0.25f, 0.2f},
                {5.4f, 0.12f, 0.1f},
                {8.93f, 0.06f, 0.05f}};
  i.envelope = {0.001f, 0.3f, 0, 0.1f};
  return i;
}

Instrument musicBox() {
  Instrument i;
  i.partials = {{1, 1, 0}, {4, 0.18f, 0.06f}, {6.9f, 0.05f, 0.03f}};
  i.envelope = {0.002f, 0.35f, 0, 0.1f};
  return i;
}

Instrument pluck() {
  Instrument i;
  i.wave = Wave::Triangle;
  i.partials = {{1, 1, 0}, {2, 0.4f, 0.08f}, {3, 0.15f, 0.04f}};
  i.envelope = {0.003f, 0.22f, 0, 0.05f};
  i.cutoff = 2800;
  return i;
}

Instrument brass() {
  Instrument i;
  i.wave = Wave::SoftSquare;
  // The second partial lies 0.4% sharp, so the two beat slowly: at 440 Hz they are 1.76 Hz apart.
  i.partials = {{1, 1, 0}, {1.004f, 0.5f, 0}};
  i.envelope = {0.025f, 0.15f, 0.7f, 0.08f};
  i.vibratoRate = 5.5f;
  i.vibratoDepth = 0.004f;
  i.cutoff = 1800;
  return i;
}

Instrument pad() {
  Instrument i;
  i.wave = Wave::Triangle;
  i.partials = {{1, 1, 0}, {1.0035f, 0.7f, 0}, {2, 0.25f, 0}};
  i.envelope = {0.35f, 0.8f, 0.6f, 0.3f};
  i.cutoff = 1400;
  return i;
}

Instrument bass() {
  Instrument i;
  i.partials = {{1, 1, 0}, {2, 0.3f, 0.15f}, {3, 0.1f, 0.08f}};
  i.envelope = {0.008f, 0.35f, 0.35f, 0.08f};
  return i;
}

Instrument metal() {
  Instrument i;
  // Even the fundamental fades here. Its 0.12 s multiplies with the envelope's 0.2 s decay, giving
  // a time constant of 0.075 s.
  i.partials = {{1, 1, 0.12f},
                {2.76f, 0.7f, 0.08f},
                {5.4f, 0.5f, 0.05f},
                {8.93f, 0.3f, 0.03f},
                {13.3f, 0.15f, 0.02f}};
  i.envelope = {0.0005f, 0.2f, 0, 0.03f};
  return i;
}

Instrument thump(float glide) {
  Instrument i;
  i.partials = {{1, 1, 0}, {1.5f, 0.3f, 0.03f}};
  i.envelope = {0.002f, 0.12f, 0, 0.03f};
  i.glide = glide;
  return i;
}

}  // namespace soundgen
