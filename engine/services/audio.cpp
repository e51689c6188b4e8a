/*
 * Holds the process-wide audio back end and two implementations that play no sound. SilentAudio
 * tracks just the music state, the volumes and the last effect id. RecordingAudio relies on it for
 * that state and appends an AudioCall for each call that acts, not for queries. audio() hands out
 * the installed engine, setAudio() swaps it, and describe() turns a recorded call into a line of
 * text.
 */
#include "engine/services/audio.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

// Not null once initialised: setAudio puts a SilentAudio in place of null, so audio() can
// dereference it unchecked.
std::unique_ptr<AudioEngine> gAudio = std::make_unique<SilentAudio>();

// Fills the fields the calls share; pitch, pan and gain keep their defaults of 1, 0 and 1 until
// playEffect sets them.
AudioCall make(AudioCall::Op op, const std::string& file = "", bool flag = false, unsigned id = 0, float value = 0) {
  AudioCall c{};
  c.op = op;
  c.file = file;
  c.flag = flag;
  c.id = id;
  c.value = value;
  return c;
}

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

const char* opName(AudioCall::Op op) {
  switch (op) {
    case AudioCall::PreloadMusic: return "preloadBackgroundMusic";
    case AudioCall::PlayMusic: return "playBackgroundMusic";
    case AudioCall::StopMusic: return "stopBackgroundMusic";
    case AudioCall::PauseMusic: return "pauseBackgroundMusic";
    case AudioCall::ResumeMusic: return "resumeBackgroundMusic";
    case AudioCall::PreloadEffect: return "preloadEffect";
    case AudioCall::PlayEffect: return "playEffect";
    case AudioCall::StopEffect: return "stopEffect";
    case AudioCall::StopAllEffects: return "stopAllEffects";
    case AudioCall::UnloadEffect: return "unloadEffect";
    case AudioCall::MusicVolume: return "setBackgroundMusicVolume";
    case AudioCall::EffectsVolume: return "setEffectsVolume";
  }
  // Reached only for a value that is no enumerator; with no default in the switch, compilers can
  // warn when a new one lacks a name.
  return "?";
}

}  // namespace

void SilentAudio::playBackgroundMusic(const std::string& file, bool loop) { music_ = Music::Playing; }
void SilentAudio::stopBackgroundMusic(bool release) { music_ = Music::None; }
// Pause acts on playing music alone and resume on paused music alone, so resuming after a stop
// starts nothing.
void SilentAudio::pauseBackgroundMusic() {
  if (music_ == Music::Playing) music_ = Music::Paused;
}
void SilentAudio::resumeBackgroundMusic() {
  if (music_ == Music::Paused) music_ = Music::Playing;
}
bool SilentAudio::isBackgroundMusicPlaying() const { return music_ == Music::Playing; }

unsigned SilentAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  // Ids count up from 1; when the unsigned counter wraps to 0, the second increment skips it,
  // because 0 must not be handed out as an id.
  if (++lastEffect_ == 0) ++lastEffect_;
  return lastEffect_;
}

void SilentAudio::setBackgroundMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
float SilentAudio::getBackgroundMusicVolume() const { return musicVolume_; }
void SilentAudio::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }
float SilentAudio::getEffectsVolume() const { return effectsVolume_; }

// snprintf cuts the text at 511 characters, so a very long file name is shortened. A first effect
// reads like "playEffect a.wav loop=0 pitch=1 pan=0 gain=1 -> 1".
std::string describe(const AudioCall& c) {
  char buffer[512];
  switch (c.op) {
    case AudioCall::PlayMusic:
      std::snprintf(buffer, sizeof buffer, "%s %s loop=%d", opName(c.op), c.file.c_str(), c.flag);
      break;
    case AudioCall::StopMusic: std::snprintf(buffer, sizeof buffer, "%s release=%d", opName(c.op), c.flag); break;
    case AudioCall::PlayEffect:
      std::snprintf(buffer, sizeof buffer, "%s %s loop=%d pitch=%g pan=%g gain=%g -> %u", opName(c.op),
                    c.file.c_str(), c.flag, c.pitch, c.pan, c.gain, c.id);
      break;
    case AudioCall::StopEffect: std::snprintf(buffer, sizeof buffer, "%s %u", opName(c.op), c.id); break;
    case AudioCall::MusicVolume:
    case AudioCall::EffectsVolume: std::snprintf(buffer, sizeof buffer, "%s %g", opName(c.op), c.value); break;
    // The remaining calls carry at most a file; without one, the separating space is left out too.
    default: std::snprintf(buffer, sizeof buffer, "%s%s%s", opName(c.op), c.file.empty() ? "" : " ", c.file.c_str());
  }
  return buffer;
}

void RecordingAudio::preloadBackgroundMusic(const std::string& file) {
  calls_.push_back(make(AudioCall::PreloadMusic, file));
}
void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
  SilentAudio::playBackgroundMusic(file, loop);
  calls_.push_back(make(AudioCall::PlayMusic, file, loop));
}
void RecordingAudio::stopBackgroundMusic(bool release) {
  SilentAudio::stopBackgroundMusic(release);
  calls_.push_back(make(AudioCall::StopMusic, "", release));
}
void RecordingAudio::pauseBackgroundMusic() {
  SilentAudio::pauseBackgroundMusic();
  calls_.push_back(make(AudioCall::PauseMusic));
}
void RecordingAudio::resumeBackgroundMusic() {
  SilentAudio::resumeBackgroundMusic();
  calls_.push_back(make(AudioCall::ResumeMusic));
}
void RecordingAudio::preloadEffect(const std::string& file) { calls_.push_back(make(AudioCall::PreloadEffect, file)); }
// The base class gives out the id first, so that the record and the caller hold the same one.
unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  unsigned id = SilentAudio::playEffect(file, loop, pitch, pan, gain);
  AudioCall call = make(AudioCall::PlayEffect, file, loop, id);
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  calls_.push_back(call);
  return id;
}
void RecordingAudio::stopEffect(unsigned id) { calls_.push_back(make(AudioCall::StopEffect, "", false, id)); }
void RecordingAudio::stopAllEffects() { calls_.push_back(make(AudioCall::StopAllEffects)); }
void RecordingAudio::unloadEffect(const std::string& file) { calls_.push_back(make(AudioCall::UnloadEffect, file)); }
// Records the volume as asked, before clamping: 1.5 is recorded as 1.5 while the getter returns 1.
void RecordingAudio::setBackgroundMusicVolume(float volume) {
  SilentAudio::setBackgroundMusicVolume(volume);
  calls_.push_back(make(AudioCall::MusicVolume, "", false, 0, volume));
}
void RecordingAudio::setEffectsVolume(float volume) {
  SilentAudio::setEffectsVolume(volume);
  calls_.push_back(make(AudioCall::EffectsVolume, "", false, 0, volume));
}

// The reference lasts only as long as the installed engine, so do not keep it across a setAudio().
AudioEngine& audio() { return *gAudio; }

// Ownership of the old engine passes to the caller; ignoring the result destroys it.
std::unique_ptr<AudioEngine> setAudio(std::unique_ptr<AudioEngine> backEnd) {
  std::unique_ptr<AudioEngine> old = std::move(gAudio);
  gAudio = backEnd ? std::move(backEnd) : std::make_unique<SilentAudio>();
  return old;
}

}  // namespace eng
