/*
 * Checks which audio calls the music and effect functions make, which files their numbers stand
 * for, and which switch silences what. SetUp replaces the engine's audio with one that records its
 * calls, and the tests read that record whole or filtered by kind through played(). The last test
 * listens on the bridge instead, where it registers a callback in place of the activity's sound
 * method.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/audio.h"
#include "engine/services/bridge.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_play_music.h"
#include "game/play/use_android_api.h"
#include "tests/support/engine_test.h"

namespace {

class PlayMusicTest : public gbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto recording = std::make_unique<eng::RecordingAudio>();
    // Taken before the move, which leaves the unique_ptr empty. The engine owns the recorder from
    // then on, and this pointer only borrows it.
    audio = recording.get();
    eng::setAudio(std::move(recording));
  }
  std::vector<std::string> played(eng::AudioCall::Op op) const {
    std::vector<std::string> out;
    for (const eng::AudioCall& call : audio->calls())
      if (call.op == op) out.push_back(call.file);
    return out;
  }
  eng::RecordingAudio* audio = nullptr;
};

TEST_F(PlayMusicTest, EffectNumbersNameTheirFiles) {
  struct Case {
    int number;
    const char* file;  // null: silent
  };
  // The silent numbers include both neighbours of the crush sounds, 100 and 108, and a gap between
  // named effects, 6.
  const Case cases[] = {
      {3, "effectCrush.mp3"},   {4, "actioncallback.mp3"}, {5, "clickbutten.mp3"}, {7, "holylight.mp3"},
      {8, "lineexploer.mp3"},   {9, "blockhit.mp3"},       {14, "gameover.mp3"},   {15, "machine.mp3"},
      {16, "blockboom.mp3"},    {18, "gamewin.mp3"},       {19, "taibangle.mp3"},  {20, "zhenbucuo.mp3"},
      {101, "crushsound1.mp3"}, {104, "crushsound4.mp3"},  {107, "crushsound7.mp3"}, {108, nullptr},
      {100, nullptr},           {0, nullptr},              {6, nullptr},           {-1, nullptr},
  };
  for (const Case& c : cases) {
    audio->clear();
    KLPlayMusic::playEffect(c.number);
    const auto files = played(eng::AudioCall::PlayEffect);
    if (c.file) {
      ASSERT_EQ(files.size(), 1u) << c.number;
      EXPECT_EQ(files[0], c.file);
      EXPECT_FALSE(audio->calls()[0].flag) << "effects play once";
    } else {
      // Looks at the whole record, not just the effects: a silent number must make no audio call
      // of any kind.
      EXPECT_TRUE(audio->calls().empty()) << c.number;
    }
  }
}

TEST_F(PlayMusicTest, MusicLoopsAndFollowsOnlyTheMusicSwitch) {
  KLMapScene::isPlaySound = false;
  KLPlayMusic::playMusic(C_MUSIC_GAME);
  // Not a music number, so the record must still hold one call after it.
  KLPlayMusic::playMusic(7);
  ASSERT_EQ(audio->calls().size(), 1u);
  EXPECT_EQ(audio->calls()[0].file, "gamemusic.mp3");
  EXPECT_TRUE(audio->calls()[0].flag);
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  EXPECT_TRUE(played(eng::AudioCall::PlayEffect).empty());

  // With music off a new tune is not started, but stopMusic still reaches the audio, so music
  // already playing can be ended.
  KLMapScene::isPlayMusic = false;
  KLPlayMusic::playMusic(C_MUSIC_MAP);
  KLPlayMusic::stopMusic();
  EXPECT_EQ(played(eng::AudioCall::PlayMusic), std::vector<std::string>{"gamemusic.mp3"});
  EXPECT_EQ(audio->calls().back().op, eng::AudioCall::StopMusic);
  EXPECT_FALSE(audio->calls().back().flag) << "stopping keeps the music loaded";
}

TEST_F(PlayMusicTest, InitPreloadsInOrder) {
  KLPlayMusic::init();
  EXPECT_EQ(played(eng::AudioCall::PreloadMusic), (std::vector<std::string>{"mapmusic.mp3", "gamemusic.mp3"}));
  const auto effects = played(eng::AudioCall::PreloadEffect);
  // The count and three fixed places, first, seventh and last, stand in for the full list; an
  // effect added to or dropped from the preload changes this number.
  ASSERT_EQ(effects.size(), 19u);
  EXPECT_EQ(effects.front(), "effectCrush.mp3");
  EXPECT_EQ(effects[6], "lock.mp3");
  EXPECT_EQ(effects.back(), "crushsound7.mp3");
}

TEST_F(PlayMusicTest, ActivitySoundNeedsTheMethodAndTheSoundSwitch) {
  UseAndroidApi::playSoundByName(1);  // no such method yet: nothing is called
  std::vector<int> heard;
  // The signature means one int in and nothing back, hence the int read from args[0] and the empty
  // Value returned.
  eng::bridge::registerStatic("com.mossbell.Frostloop.SoundManage", "playSound", "(I)V",
                              [&](eng::bridge::Object, const eng::bridge::Args& args) {
                                heard.push_back(std::get<int>(args[0]));
                                return eng::bridge::Value{};
                              });
  UseAndroidApi::playSoundByName(0);
  KLMapScene::isPlaySound = false;
  EXPECT_FALSE(UseAndroidApi::StopSoundEffect());
  UseAndroidApi::playSoundByName(1);
  // Only the middle call gets through: the first 1 came before the method was registered and was
  // not kept for later, the second came with sound off.
  EXPECT_EQ(heard, std::vector<int>{0});
}

}  // namespace
