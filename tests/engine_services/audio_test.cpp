/*
 * Exercises the process-wide audio engine through eng::audio() while a recording back end stands
 * in for real sound. The fixture installs the recorder before each test and removes it afterwards,
 * and its tests compare the recorded calls or the reported music state. The plain tests work
 * without the fixture: one checks volume limits on whatever engine is installed, the other checks
 * how engines are swapped and who owns them.
 */
#include "engine/services/audio.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::AudioCall;

// Installs a recording back end for one test.
class Recording : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, because setAudio takes ownership and the unique_ptr
  // is empty afterwards.
  void SetUp() override {
    auto backEnd = std::make_unique<eng::RecordingAudio>();
    rec_ = backEnd.get();
    eng::setAudio(std::move(backEnd));
  }
  // The old back end comes back as a temporary and is destroyed here, so rec_ must not be used
  // after this.
  void TearDown() override { eng::setAudio(nullptr); }

  std::vector<std::string> described() const {
    std::vector<std::string> out;
    for (const AudioCall& c : rec_->calls()) out.push_back(eng::describe(c));
    return out;
  }

  eng::RecordingAudio* rec_ = nullptr;
};

TEST_F(Recording, EveryCallIsRecordedInOrderWithItsFileAndFlags) {
  eng::AudioEngine& a = eng::audio();
  a.preloadBackgroundMusic("mapmusic.mp3");
  a.preloadEffect("clickbutten.mp3");
  a.playBackgroundMusic("mapmusic.mp3", true);
  // The returned ids are not fixed numbers. They are kept so that stopEffect and the expected text
  // can refer to them.
  unsigned first = a.playEffect("clickbutten.mp3");
  unsigned second = a.playEffect("crushsound3.mp3", true, 1.5f, -0.5f, 0.25f);
  a.stopEffect(first);
  a.pauseBackgroundMusic();
  a.resumeBackgroundMusic();
  a.stopBackgroundMusic();
  a.stopBackgroundMusic(true);
  a.stopAllEffects();
  a.unloadEffect("clickbutten.mp3");
  a.setBackgroundMusicVolume(0.5f);
  a.setEffectsVolume(0.0f);

  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  // Floats are written in short form, so 1.0f appears as 1. The effect played with a file name
  // alone also shows the default arguments: no loop, pitch 1, pan 0, gain 1.
  std::vector<std::string> expected = {
      "preloadBackgroundMusic mapmusic.mp3",
      "preloadEffect clickbutten.mp3",
      "playBackgroundMusic mapmusic.mp3 loop=1",
      "playEffect clickbutten.mp3 loop=0 pitch=1 pan=0 gain=1 -> " + std::to_string(first),
      "playEffect crushsound3.mp3 loop=1 pitch=1.5 pan=-0.5 gain=0.25 -> " + std::to_string(second),
      "stopEffect " + std::to_string(first),
      "pauseBackgroundMusic",
      "resumeBackgroundMusic",
      "stopBackgroundMusic release=0",
      "stopBackgroundMusic release=1",
      "stopAllEffects",
      "unloadEffect clickbutten.mp3",
      "setBackgroundMusicVolume 0.5",
      "setEffectsVolume 0",
  };
  EXPECT_EQ(described(), expected);
  // Index 2 is the first play call, after the two preloads. Fields not named in the initialiser
  // keep their defaults and are compared as well.
  EXPECT_EQ(rec_->calls()[2], (AudioCall{.op = AudioCall::PlayMusic, .file = "mapmusic.mp3", .flag = true}));
  rec_->clear();
  EXPECT_TRUE(rec_->calls().empty());
}

TEST_F(Recording, MusicStateFollowsPlayPauseResumeAndStop) {
  // The steps share one engine and build on each other, so their order matters. Resume works after
  // a pause but not after a stop, and starting another track while one plays leaves the state at
  // playing.
  eng::AudioEngine& a = eng::audio();
  struct Step {
    const char* what;
    std::function<void()> call;
    bool playing;
  } steps[] = {
      {"nothing yet", [] {}, false},
      {"resume without music", [&] { a.resumeBackgroundMusic(); }, false},
      {"play", [&] { a.playBackgroundMusic("gamemusic.mp3", true); }, true},
      {"pause", [&] { a.pauseBackgroundMusic(); }, false},
      {"resume", [&] { a.resumeBackgroundMusic(); }, true},
      {"play another", [&] { a.playBackgroundMusic("mapmusic.mp3", true); }, true},
      {"stop", [&] { a.stopBackgroundMusic(); }, false},
      {"resume after stop", [&] { a.resumeBackgroundMusic(); }, false},
      {"pause after stop", [&] { a.pauseBackgroundMusic(); }, false},
  };
  for (const Step& s : steps) {
    s.call();
    EXPECT_EQ(a.isBackgroundMusicPlaying(), s.playing) << s.what;
  }
}

TEST(Audio, VolumesStayWithinZeroAndOne) {
  eng::AudioEngine& a = eng::audio();
  // 0.3 passes through unchanged, 1.7 is cut to 1 and -2 is raised to 0. These values are kept
  // exactly, so plain equality is enough.
  for (auto [set, expected] : {std::pair{0.3f, 0.3f}, {1.7f, 1.0f}, {-2.0f, 0.0f}}) {
    a.setBackgroundMusicVolume(set);
    a.setEffectsVolume(set);
    EXPECT_EQ(a.getBackgroundMusicVolume(), expected);
    EXPECT_EQ(a.getEffectsVolume(), expected);
  }
}

TEST(Audio, InstallingABackEndHandsBackTheOldOneAndNullRestoresASilentOne) {
  auto mine = std::make_unique<eng::RecordingAudio>();
  eng::RecordingAudio* raw = mine.get();
  // Holding the former engine keeps it from being destroyed at the swap. It is not put back later:
  // the null call below installs a new one.
  std::unique_ptr<eng::AudioEngine> silent = eng::setAudio(std::move(mine));
  ASSERT_NE(silent, nullptr);
  eng::audio().playEffect("a.mp3");
  EXPECT_EQ(raw->calls().size(), 1u);
  // Ownership returns to the test here, so raw stays valid for the checks that follow and its
  // address cannot be reused by the new engine.
  std::unique_ptr<eng::AudioEngine> back = eng::setAudio(nullptr);
  EXPECT_EQ(back.get(), raw);
  eng::audio().playEffect("b.mp3");  // goes to the new silent back end
  EXPECT_EQ(raw->calls().size(), 1u);
  EXPECT_NE(&eng::audio(), raw);
}

}  // namespace
