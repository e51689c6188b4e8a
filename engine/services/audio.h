#pragma once
// The audio engine the game talks to: one background music track and any
// number of short effects, by file name. A back end does the playing; one is
// installed for the whole process.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  virtual void preloadBackgroundMusic(const std::string& file) = 0;
  // Replaces whatever music plays.
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  // With release, the decoded music is dropped as well.
  virtual void stopBackgroundMusic(bool release = false) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;

  virtual void preloadEffect(const std::string& file) = 0;
  // Returns an id for stopEffect; never 0.
  virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                              float gain = 1.0f) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void unloadEffect(const std::string& file) = 0;

  // Volumes from 0 to 1.
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual float getBackgroundMusicVolume() const = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual float getEffectsVolume() const = 0;
};

// Plays nothing but keeps the state a caller can ask about: what runs without
// a sound device (headless runs and tests).
class SilentAudio : public AudioEngine {
 public:
  void preloadBackgroundMusic(const std::string& file) override {}
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic(bool release) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;

  void preloadEffect(const std::string& file) override {}
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override {}
  void stopAllEffects() override {}
  void unloadEffect(const std::string& file) override {}

  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override;

 private:
  enum class Music { None, Playing, Paused } music_ = Music::None;
  unsigned lastEffect_ = 0;
  float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
};

// Records every call in order, for tests.
struct AudioCall {
  enum Op {
    PreloadMusic, PlayMusic, StopMusic, PauseMusic, ResumeMusic,
    PreloadEffect, PlayEffect, StopEffect, StopAllEffects, UnloadEffect,
    MusicVolume, EffectsVolume,
  };
  Op op;
  std::string file;   // the file, when the call names one
  bool flag = false;  // loop for the plays, release for StopMusic
  unsigned id = 0;    // the effect id played or stopped
  float value = 0;    // the volume set
  float pitch = 1, pan = 0, gain = 1;  // of a PlayEffect

  bool operator==(const AudioCall&) const = default;
};
std::string describe(const AudioCall& call);

class RecordingAudio : public SilentAudio {
 public:
  void preloadBackgroundMusic(const std::string& file) override;
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic(bool release) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void preloadEffect(const std::string& file) override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void unloadEffect(const std::string& file) override;
  void setBackgroundMusicVolume(float volume) override;
  void setEffectsVolume(float volume) override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<AudioCall> calls_;
};

// The process-wide back end; a silent one until another is installed.
AudioEngine& audio();
// Installs a back end (null restores the silent one) and returns the old one.
std::unique_ptr<AudioEngine> setAudio(std::unique_ptr<AudioEngine> backEnd);

}  // namespace eng
