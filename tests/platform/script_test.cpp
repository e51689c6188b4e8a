// Scripted input: what the text says, the line a mistake is on, and the
// touches each step gives frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/event_listener.h"
#include "engine/core/scene.h"
#include "engine/platform/script.h"

namespace eng::platform {
namespace {

using Kind = ScriptStep::Kind;

TEST(ScriptTest, ReadsStepsFromLinesAndSemicolons) {
  std::string error;
  auto steps = parseScript("# warm up\nwait 0.5\n\ntap 240,426.5; drag 10,20 30.5,-4\n", "s.txt", error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 3u);
  EXPECT_EQ((*steps)[0].kind, Kind::Wait);
  EXPECT_FLOAT_EQ((*steps)[0].seconds, 0.5f);
  EXPECT_EQ((*steps)[1].kind, Kind::Tap);
  EXPECT_FLOAT_EQ((*steps)[1].from.y, 426.5f);
  EXPECT_EQ((*steps)[2].kind, Kind::Drag);
  EXPECT_FLOAT_EQ((*steps)[2].to.x, 30.5f);
  EXPECT_FLOAT_EQ((*steps)[2].to.y, -4);
}

TEST(ScriptTest, AMistakeNamesTheFileAndTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"tap 1,2\nclick 3,4", "s.txt:2: expected"},
      {"tap 1", "s.txt:1: tap needs a point x,y"},
      {"tap 1,2,3", "s.txt:1: tap needs a point x,y"},
      {"tap 1,2 3,4", "s.txt:1: expected"},
      {"wait 1;drag 1,2", "s.txt:2: expected"},
      {"drag 1,2 x,4", "s.txt:1: drag needs two points"},
      {"wait -1", "s.txt:1: wait needs seconds"},
      {"wait soon", "s.txt:1: wait needs seconds"},
      {"wait nan", "s.txt:1: wait needs seconds"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseScript(c.text, "s.txt", error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director_->reset();
    auto* scene = Scene::create();
    director_->runWithScene(scene);
    director_->stepFrame(0);
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      record("began", t);
      return true;
    };
    touches->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
    touches->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
    director_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
  }
  void TearDown() override { director_->reset(); }

  void record(const char* what, Touch* t) {
    got_.push_back(std::to_string(frame_) + " " + what + " " + std::to_string(int(t->getLocation().x)) + "," +
                   std::to_string(int(t->getLocation().y)));
  }

  // Plays the script to its end, one frame at a time; the frames it took.
  long play(const std::string& text) {
    std::string error;
    auto steps = parseScript(text, "test", error);
    EXPECT_TRUE(steps) << error;
    ScriptPlayer player(*steps, 1.0 / 60);
    const long expected = player.frameCount();
    for (frame_ = 0; !player.done() && frame_ < 100000; ++frame_) {
      player.beforeFrame(*director_->getEventDispatcher());
      director_->stepFrame(1.0f / 60);
    }
    EXPECT_EQ(frame_, expected) << "frameCount() disagrees with the frames played";
    return frame_;
  }

  Director* director_ = Director::getInstance();
  long frame_ = 0;
  std::vector<std::string> got_;
};

TEST_F(ScriptPlayerTest, ATapPressesOneFrameAndReleasesTheNext) {
  EXPECT_EQ(play("tap 10,20; tap 30,40"), 4);
  EXPECT_EQ(got_, (std::vector<std::string>{"0 began 10,20", "1 ended 10,20", "2 began 30,40", "3 ended 30,40"}));
}

TEST_F(ScriptPlayerTest, ADragMovesInStepsAndEndsOnItsTarget) {
  EXPECT_EQ(play("drag 0,100 120,100"), 13);  // 0.2 s of moves after the press
  ASSERT_EQ(got_.size(), 14u);
  EXPECT_EQ(got_.front(), "0 began 0,100");
  EXPECT_EQ(got_[1], "1 moved 10,100");
  EXPECT_EQ(got_[12], "12 moved 120,100");
  EXPECT_EQ(got_.back(), "12 ended 120,100");
}

TEST_F(ScriptPlayerTest, WaitsLastTheirTimeInFrames) {
  EXPECT_EQ(play("wait 0.5"), 30);
  EXPECT_EQ(play("wait 0; tap 1,1; wait 1"), 62);
  EXPECT_EQ(got_, (std::vector<std::string>{"0 began 1,1", "1 ended 1,1"}));
}

}  // namespace
}  // namespace eng::platform
