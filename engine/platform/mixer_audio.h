#pragma once
// The audio engine on SDL_mixer: one streamed music track and effects on
// mixer channels. Files are found through the asset search paths; a file
// that cannot be found or decoded logs one line naming it and plays nothing.
// Pitch is not supported by the mixer and is ignored.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/audio.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng::platform {

class MixerAudio : public AudioEngine {
 public:
  // Null with a one-line reason in error when no audio device opens.
  static std::unique_ptr<MixerAudio> open(std::string& error);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void preloadBackgroundMusic(const std::string& file) override;
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic(bool release) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;

  void preloadEffect(const std::string& file) override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void unloadEffect(const std::string& file) override;

  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return musicVolume_; }
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return effectsVolume_; }

  // The mixer channel an effect id plays on, or -1 once it has ended or
  // was stopped.
  int channelOf(unsigned id) const;

 private:
  struct Channel {
    unsigned id = 0;  // 0: free
    Mix_Chunk* chunk = nullptr;
    float gain = 1;
  };
  MixerAudio() = default;
  _Mix_Music* music(const std::string& file);
  Mix_Chunk* chunk(const std::string& file);
  void applyVolume(int channel);

  std::unordered_map<std::string, _Mix_Music*> musics_;  // by full path
  std::unordered_map<std::string, Mix_Chunk*> chunks_;   // by full path
  std::string playing_;                                  // full path of the current music
  std::vector<Channel> channels_;
  unsigned lastId_ = 0;
  float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace eng::platform
