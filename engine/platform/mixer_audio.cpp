/*
 * Plays music and sound effects through SDL_mixer. Each file is loaded once and kept under its
 * full path until it is released or the object goes. An effect gets an id, noted beside the mixer
 * channel it plays on, and stopping it looks the channel up again by that id. Volumes are kept
 * here as 0 to 1 and turned into the mixer's scale when applied. open() has to succeed first, and
 * the destructor undoes what it set up.
 */
#include "engine/platform/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/services/file_utils.h"
#include "engine/services/log.h"

namespace eng::platform {
namespace {

constexpr int kChannels = 32;

// Out-of-range values are clamped, the rest rounded to the nearest step: with a maximum of 128,
// 0.3 gives 38.4 and so 38.
int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The full path of an asset; the file service names a missing one, once.
std::string locate(const std::string& file) { return files::fullPathForFilename(file); }

#if defined(__linux__)
// The library calls this through a plain pointer, so the signature must match its handler type,
// variadic tail included.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The sound library SDL loads writes its own lines to stderr when it finds no device; its
// failure reaches our one line through SDL's error instead. The library stays loaded (SDL
// loads the same one), so that its handler stays ours.
void silenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  // Opened by name at run time, so a machine without the library still starts; there is then
  // nothing to silence.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    setHandler(quietAlsa);
}
#else
void silenceAlsa() {}
#endif

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& error) {
  // Has to come before SDL looks for a device, which is when the library would print.
  silenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  // Mix_Init returns the formats that are ready as bits, so the MP3 bit itself is tested. The
  // buffer of 1024 samples at 44100 Hz lasts about 23 ms.
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0 ||
      Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The message is copied before the clean-up calls, which could replace it.
    error = std::string("no audio: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> self(new MixerAudio);
  // Sized by what the mixer granted, which may differ from what was asked for.
  self->channels_.resize(Mix_AllocateChannels(kChannels));
  return self;
}

// Playback stops first, because the mixer reads from the music and chunks freed next; the device
// closes after them.
MixerAudio::~MixerAudio() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [path, m] : musics_) Mix_FreeMusic(m);
  for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The map owns the result, so callers must not free it. A failed load is not remembered: the next
// call tries, and logs, again.
_Mix_Music* MixerAudio::music(const std::string& file) {
  const std::string path = locate(file);
  if (path.empty()) return nullptr;
  if (auto it = musics_.find(path); it != musics_.end()) return it->second;
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) {
    log(LogLevel::Warn, "audio", "%s: %s", path.c_str(), Mix_GetError());
    return nullptr;
  }
  return musics_[path] = m;
}

// Works as music() does, but the whole sound is decoded into memory. The pointer is good until
// unloadEffect().
Mix_Chunk* MixerAudio::chunk(const std::string& file) {
  const std::string path = locate(file);
  if (path.empty()) return nullptr;
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) {
    log(LogLevel::Warn, "audio", "%s: %s", path.c_str(), Mix_GetError());
    return nullptr;
  }
  return chunks_[path] = c;
}

void MixerAudio::preloadBackgroundMusic(const std::string& file) { music(file); }

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
  Mix_Music* m = music(file);
  if (!m) return;
  // The mixer counts plays: 1 is once, -1 forever.
  if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
    log(LogLevel::Warn, "audio", "%s: %s", file.c_str(), Mix_GetError());
    return;
  }
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  // The full path is the key in musics_, by which stopBackgroundMusic() finds the music to free.
  playing_ = files::fullPathForFilename(file);
}

// Without release the music stays loaded for the next play.
void MixerAudio::stopBackgroundMusic(bool release) {
  Mix_HaltMusic();
  if (release && !playing_.empty()) {
    if (auto it = musics_.find(playing_); it != musics_.end()) {
      Mix_FreeMusic(it->second);
      musics_.erase(it);
    }
  }
  playing_.clear();
}

void MixerAudio::pauseBackgroundMusic() { Mix_PauseMusic(); }
void MixerAudio::resumeBackgroundMusic() { Mix_ResumeMusic(); }

// Paused music still counts as playing to the mixer, hence the second test.
bool MixerAudio::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void MixerAudio::preloadEffect(const std::string& file) { chunk(file); }

// An id comes back even when the sound is missing or no channel is free; it then matches no
// channel, and stopping it does nothing.
unsigned MixerAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  const unsigned id = ++lastId_ ? lastId_ : ++lastId_;  // never 0, even after wrapping
  Mix_Chunk* c = chunk(file);
  if (!c) return id;
  // Here the count is of extra repeats, unlike for music: 0 plays once, -1 forever.
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return id;  // all busy
  // Filled in before applyVolume(), which reads the gain from it.
  channels_[channel] = {id, c, gain};
  applyVolume(channel);
  // pan -1 (left) .. 1 (right): the far side fades, the near side stays full.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // A pan of 0.5 gives 128 on the left and 255 on the right; 0 gives 255 on both.
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                 static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
  return id;
}

// An entry keeps its id after the sound has ended, so the channel must also still be playing.
int MixerAudio::channelOf(unsigned id) const {
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
    if (channels_[i].id == id && id != 0 && Mix_Playing(i)) return i;
  return -1;
}

void MixerAudio::stopEffect(unsigned id) {
  if (const int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudio::stopAllEffects() { Mix_HaltChannel(-1); }

void MixerAudio::unloadEffect(const std::string& file) {
  const std::string path = files::fullPathForFilename(file);
  auto it = chunks_.find(path);
  if (it == chunks_.end()) return;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
    if (channels_[i].chunk == it->second) {
      // The channel must stop before its chunk is freed. Clearing the entry keeps a later chunk at
      // the same address from being taken for this one.
      Mix_HaltChannel(i);
      channels_[i] = {};
    }
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

void MixerAudio::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// The product is clamped as a whole: 0.5 with a gain of 3 plays at full volume, not beyond.
void MixerAudio::applyVolume(int channel) {
  Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[channel].gain));
}

void MixerAudio::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // Sounds already playing change at once, each keeping its own gain.
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i) applyVolume(i);
}

}  // namespace eng::platform
