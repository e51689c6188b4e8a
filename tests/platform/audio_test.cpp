// The SDL_mixer back end on SDL's dummy audio driver: the generated music
// and effects load and play, and the mixer's own state follows the calls.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/mixer_audio.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"

namespace eng::platform {
namespace {

// Drives MixerAudio and then asks SDL_mixer's own global functions whether the sound really plays,
// pauses or changes volume. The fixture opens a new MixerAudio for each test, after choosing the
// driver and the folders in which sound names are looked up. playEffect returns an id, not a mixer
// channel; channelOf links the two and gives -1 when the id has no channel.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when audio is initialised, so it must be set before open().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    files::setAssetRoot(GB_ASSET_DIR);
    files::setSearchPaths({"CrushRes", "effect", "music", "plist", "GameCsd"});
    std::string error;
    audio_ = MixerAudio::open(error);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test uses a null
    // audio_.
    ASSERT_NE(audio_, nullptr) << error;
  }
  // One test's sink refers to a vector local to its body. It is removed here, before audio_ is
  // destroyed with the fixture.
  void TearDown() override { setLogSink(nullptr); }

  std::unique_ptr<MixerAudio> audio_;
};

// Without a sound device the sound library under SDL would write its own lines to the
// terminal; the failure reaches the caller's one line through the error alone.
TEST(AudioOpen, TheSoundLibraryWritesNothingToTheTerminal) {
  // Whether ALSA opens depends on the machine, so only the printed text is checked, not the
  // result.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::testing::internal::CaptureStderr();
  std::string error;
  std::unique_ptr<MixerAudio> audio = MixerAudio::open(error);
  // Closed while the capture still runs, so lines written on closing count too.
  audio.reset();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
  audio_->preloadBackgroundMusic("mapmusic.mp3");
  audio_->playBackgroundMusic("mapmusic.mp3", true);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->pauseBackgroundMusic();
  // SDL_mixer counts paused music as playing, so the false below can't come from Mix_PlayingMusic
  // alone.
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->resumeBackgroundMusic();
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->setBackgroundMusicVolume(0.5f);
  // -1 asks for the volume without changing it.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio_->playBackgroundMusic("music/gamemusic.mp3", false);  // replaces the map theme
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio_->stopBackgroundMusic(true);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, EffectsPlayOnChannelsUntilStopped) {
  const unsigned crush = audio_->playEffect("effectCrush.mp3", true, 1, 0, 1);
  const unsigned click = audio_->playEffect("clickbutten.mp3", true, 1, -1, 0.5f);
  EXPECT_NE(crush, 0u);
  EXPECT_NE(crush, click);
  // Kept because channelOf forgets the channel once the effect stops, and the mixer is asked about
  // it afterwards.
  const int crushChannel = audio_->channelOf(crush), clickChannel = audio_->channelOf(click);
  ASSERT_GE(crushChannel, 0);
  ASSERT_GE(clickChannel, 0);
  EXPECT_NE(crushChannel, clickChannel);
  EXPECT_EQ(Mix_Playing(crushChannel), 1);

  // With a maximum of 128, crush gets 128 × 0.5 × 1 = 64 and click 128 × 0.5 × 0.5 = 32.
  audio_->setEffectsVolume(0.5f);
  EXPECT_EQ(Mix_Volume(crushChannel, -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_Volume(clickChannel, -1), MIX_MAX_VOLUME / 4) << "the effect's own gain counts too";

  audio_->stopEffect(crush);
  EXPECT_EQ(audio_->channelOf(crush), -1);
  EXPECT_EQ(Mix_Playing(crushChannel), 0);
  EXPECT_EQ(Mix_Playing(clickChannel), 1) << "stopping one effect stopped another";
  audio_->unloadEffect("clickbutten.mp3");
  EXPECT_EQ(Mix_Playing(clickChannel), 0);
  EXPECT_EQ(audio_->channelOf(click), -1);
}

TEST_F(AudioTest, AMissingSoundIsNamedOnceAndPlaysNothing) {
  std::vector<std::string> lines;
  setLogSink([&](LogLevel, std::string_view, std::string_view message) { lines.emplace_back(message); });
  const unsigned id = audio_->playEffect("nosuch.mp3", false, 1, 0, 1);
  // A missing sound still gets a nonzero id, so only channelOf shows that nothing plays.
  EXPECT_NE(id, 0u);
  EXPECT_EQ(audio_->channelOf(id), -1);
  audio_->playEffect("nosuch.mp3", false, 1, 0, 1);
  audio_->playBackgroundMusic("nosuch_music.mp3", true);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // Three failed calls give two lines, since the repeated effect adds none. Fatal, because the
  // checks below index the vector.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("nosuch.mp3"), std::string::npos);
  EXPECT_NE(lines[1].find("nosuch_music.mp3"), std::string::npos);
}

}  // namespace
}  // namespace eng::platform
