// Scripted input: what the text says, the line a mistake is on, the touches
// each step gives frame by frame, and taps on widgets by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event_listener.h"
#include "engine/graphics/layer_color.h"
#include "engine/platform/script.h"
#include "engine/ui/layout.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_dir.h"

namespace eng::platform {
namespace {

using Kind = ScriptStep::Kind;

TEST(ScriptTest, ReadsStepsFromLinesAndSemicolons) {
  std::string error;
  auto steps = parseScript("# warm up\nwait 0.5\n\ntap 240,426.5; drag 10,20 30.5,-4\ntap 1/Btn_Start\n"
                           "wait-for Panel 2.5; wait-for Other; back",
                           "s.txt", error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 7u);
  EXPECT_EQ((*steps)[0].kind, Kind::Wait);
  EXPECT_FLOAT_EQ((*steps)[0].seconds, 0.5f);
  EXPECT_EQ((*steps)[1].kind, Kind::Tap);
  EXPECT_FLOAT_EQ((*steps)[1].from.y, 426.5f);
  EXPECT_EQ((*steps)[1].line, 4);
  EXPECT_EQ((*steps)[2].kind, Kind::Drag);
  EXPECT_FLOAT_EQ((*steps)[2].to.x, 30.5f);
  EXPECT_FLOAT_EQ((*steps)[2].to.y, -4);
  EXPECT_EQ((*steps)[3].kind, Kind::TapPath);
  EXPECT_EQ((*steps)[3].path, "1/Btn_Start");
  EXPECT_EQ((*steps)[4].kind, Kind::WaitFor);
  EXPECT_EQ((*steps)[4].path, "Panel");
  EXPECT_FLOAT_EQ((*steps)[4].seconds, 2.5f);
  // A wait-for without a time of its own takes the default limit.
  EXPECT_FLOAT_EQ((*steps)[5].seconds, kDefaultWaitForSeconds);
  EXPECT_EQ((*steps)[6].kind, Kind::Back);
  EXPECT_EQ((*steps)[6].line, 9);  // a ";" starts a line of its own
}

TEST(ScriptTest, ACommentRunsToTheEndOfItsLineSemicolonsAndAll) {
  std::string error;
  auto steps = parseScript("# a comment; with a semicolon\n  # another; tap 1,1\ntap 240,400; back\n", "c.txt", error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 2u);
  EXPECT_EQ((*steps)[0].kind, Kind::Tap);
  EXPECT_EQ((*steps)[0].line, 3);
  EXPECT_EQ((*steps)[1].kind, Kind::Back);
}

TEST(ScriptTest, AMistakeNamesTheFileAndTheLine) {
  // Each expected text is only the start of the message. Where it stops at "expected", the case
  // pins the file and line but not the rest of the wording.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"tap 1,2\nclick 3,4", "s.txt:2: expected"},
      {"tap 1,", "s.txt:1: tap needs a point x,y or a widget path"},
      {"tap 1,2,3", "s.txt:1: tap needs a point x,y or a widget path"},
      {"tap 1,2 3,4", "s.txt:1: expected"},
      {"wait 1;drag 1,2", "s.txt:2: expected"},
      {"drag 1,2 x,4", "s.txt:1: drag needs two points"},
      {"wait -1", "s.txt:1: wait needs seconds"},
      {"wait soon", "s.txt:1: wait needs seconds"},
      {"wait nan", "s.txt:1: wait needs seconds"},
      {"wait-for", "s.txt:1: expected"},
      {"wait-for A soon", "s.txt:1: wait-for needs a widget path"},
      {"back now", "s.txt:1: expected"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by the one before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(parseScript(c.text, "s.txt", error)) << c.text;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST(ScriptTest, FilesAreReadWithoutTheirByteOrderMarkAndMissingOnesAreSaidSo) {
  gbtest::TempDir dir;
  // The three leading bytes are the UTF-8 byte order mark; left in place, they would stick to the
  // front of "wait" and spoil the first word.
  gbtest::writeFile(dir.file("plan.txt"), "\xEF\xBB\xBFwait 1\ntap 2,3\n");
  std::string error;
  auto steps = loadScriptFile(dir.file("plan.txt"), error);
  ASSERT_TRUE(steps) << error;
  EXPECT_EQ(steps->size(), 2u);

  EXPECT_FALSE(loadScriptFile(dir.file("gone.txt"), error));
  EXPECT_EQ(error, dir.file("gone.txt") + ": no such script file");
  // The same error string is used again, so the exact comparison below also shows that a new
  // message replaces the old one.
  EXPECT_FALSE(loadScriptFile(dir.path().string(), error));
  EXPECT_EQ(error, dir.path().string() + ": is a folder, not a script file");
}

// Listeners on the scene turn what the player sends into short texts in got_, each starting with
// the frame number. Tests run a script through play() and compare that list, which checks order,
// timing and position at once.
class ScriptPlayerTest : public gbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = startScene();
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      record("began", t);
      // Claims the touch; a one-by-one listener that returns false here is not given the moves and
      // the end that follow.
      return true;
    };
    touches->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
    touches->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene_);
    auto* keys = EventListenerKeyboard::create();
    // Only releases are recorded, so a key pressed and not let go leaves no entry.
    keys->onKeyReleased = [this](KeyCode key, Event*) { got_.push_back(std::to_string(frame_) + " key " +
                                                                      std::to_string(static_cast<int>(key))); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene_);
  }

  void record(const char* what, Touch* t) {
    // Coordinates are cut to whole numbers, so the expected texts carry no decimals.
    got_.push_back(std::to_string(frame_) + " " + what + " " + std::to_string(int(t->getLocation().x)) + "," +
                   std::to_string(int(t->getLocation().y)));
  }

  // Plays the script until it is done, one frame at a time; the frames it took.
  long play(const std::string& text, const std::function<void(long frame)>& beforeEach = {}) {
    std::string error;
    auto steps = parseScript(text, "test", error);
    EXPECT_TRUE(steps) << error;
    // Replaces the player of an earlier play() in the same test, while got_ keeps its entries. The
    // player stays after the loop so that tests can ask it for its error.
    player_.emplace(*steps, 1.0 / 60, "test");
    // The cap ends a script that would otherwise never be done.
    for (frame_ = 0; !player_->done() && frame_ < 100000; ++frame_) {
      // Runs ahead of the player, so a change made here is seen by the script in the same frame.
      if (beforeEach) beforeEach(frame_);
      player_->beforeFrame(*director());
      // Leaves before the frame is stepped or counted, so a failing step adds nothing to the
      // total.
      if (player_->failed()) break;
      frames(1);
    }
    EXPECT_EQ(player_->framesPlayed(), frame_) << "framesPlayed() disagrees with the frames played";
    return frame_;
  }

  // A square of 40 points named `name` around (x, y), under `parent`.
  Node* widget(Node* parent, const std::string& name, float x, float y) {
    auto* square = LayerColor::create({255, 255, 255, 255}, 40, 40);
    square->setName(name);
    // The position is the square's lower left corner: for a centre at x 100 it goes to 80.
    square->setPosition(x - 20, y - 20);
    parent->addChild(square);
    return square;
  }

  Scene* scene_ = nullptr;
  std::optional<ScriptPlayer> player_;
  // A member rather than a local of play(), because the listeners stamp their entries with it.
  long frame_ = 0;
  std::vector<std::string> got_;
};

TEST_F(ScriptPlayerTest, ATapPressesOneFrameAndReleasesTheNext) {
  EXPECT_EQ(play("tap 10,20; tap 30,40"), 4);
  EXPECT_EQ(got_, (std::vector<std::string>{"0 began 10,20", "1 ended 10,20", "2 began 30,40", "3 ended 30,40"}));
}

TEST_F(ScriptPlayerTest, ADragMovesInStepsAndEndsOnItsTarget) {
  // At 60 frames a second the moves take 12 frames of 10 points each, plus the frame of the press.
  // The last move and the release share frame 12, hence 14 entries in 13 frames.
  EXPECT_EQ(play("drag 0,100 120,100"), 13);  // 0.2 s of moves after the press
  ASSERT_EQ(got_.size(), 14u);
  EXPECT_EQ(got_.front(), "0 began 0,100");
  EXPECT_EQ(got_[1], "1 moved 10,100");
  EXPECT_EQ(got_[12], "12 moved 120,100");
  EXPECT_EQ(got_.back(), "12 ended 120,100");
}

TEST_F(ScriptPlayerTest, WaitsLastTheirTimeInFramesAndEmptyOnesNone) {
  EXPECT_EQ(play("wait 0.5"), 30);
  // Nothing for the empty wait, 2 frames for the tap and 60 for the last wait.
  EXPECT_EQ(play("wait 0; tap 1,1; wait 1"), 62);
  // A wait of nothing at the end adds no frame.
  EXPECT_EQ(play("tap 1,1; wait 0"), 2);
  // Entries from all three plays: the first sends no touch, and each of the others counts its
  // frames from 0 again.
  EXPECT_EQ(got_, (std::vector<std::string>{"0 began 1,1", "1 ended 1,1", "0 began 1,1", "1 ended 1,1"}));
}

TEST_F(ScriptPlayerTest, BackPressesAndReleasesTheBackKeyInOneFrame) {
  EXPECT_EQ(play("back; back"), 2);
  EXPECT_EQ(got_, (std::vector<std::string>{"0 key 6", "1 key 6"}));
}

TEST_F(ScriptPlayerTest, ATapByNameHitsTheCentreOfTheFirstShownMatch) {
  // This button is not hidden itself, only its parent is, so the search has to look at the
  // ancestors too.
  Node* hidden = widget(scene_, "1", 100, 100);
  widget(hidden, "Btn", 0, 0);
  hidden->setVisible(false);
  Node* shown = widget(scene_, "1", 300, 500);
  Node* inner = widget(shown, "Inner", 30, 30);
  widget(inner, "Btn", 20, 20);  // the nested one: under "1" through "Inner"
  EXPECT_EQ(play("tap 1/Btn"), 2);
  // shown's corner (280, 480) + inner's corner (10, 10) + the button's centre (20, 20).
  EXPECT_EQ(got_, (std::vector<std::string>{"0 began 310,510", "1 ended 310,510"}));
}

// A list of 100 × 100 points clipping its rows, as a scroll view does.
ui::Layout* clippingList(Scene* scene) {
  auto* list = ui::Layout::create();
  list->setContentSize({100, 100});
  // The list covers 200 to 300 on both axes, so a child centred at (50, 50) shows at (250, 250).
  list->setPosition(200, 200);
  list->setClippingEnabled(true);
  scene->addChild(list);
  return list;
}

TEST_F(ScriptPlayerTest, ATapOnAWidgetThatIsNotShownStopsTheScriptNamingTheLine) {
  // A widget that exists but is hidden gets the same message as one that is missing.
  widget(scene_, "Panel", 100, 100)->setVisible(false);
  widget(scene_, "Far", 900, 100);
  ui::Layout* list = clippingList(scene_);
  widget(list, "Row", 50, 150);  // below the list's visible part: (250, 350) on the screen
  // Its lower 10 points, 90 to 100, are still inside the list, but the centre at 110 is not, and
  // the centre is what a tap goes by.
  widget(list, "Edge", 50, 110);
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 0.1\ntap Missing", "test:2: no widget \"Missing\" is shown"},
      {"tap Panel", "test:1: no widget \"Panel\" is shown"},
      {"tap Far", "test:1: \"Far\" is off the screen, at (900, 100)"},
      {"wait-for Panel 0.5", "test:1: \"Panel\" was not shown within 0.5 s"},
      {"tap Row", "test:1: \"Row\" is clipped away, at (250, 350): outside the part its scroll view shows"},
      {"wait-for Row 0.2", "test:1: \"Row\" was not shown within 0.2 s"},
      {"tap Edge", "test:1: \"Edge\" is clipped away, at (250, 310): outside the part its scroll view shows"},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so the last check speaks of this script alone.
    got_.clear();
    play(c.script);
    ASSERT_TRUE(player_->failed()) << c.script;
    EXPECT_EQ(player_->error(), c.error);
    EXPECT_TRUE(got_.empty()) << c.script << ": a touch went out";
  }
}

TEST_F(ScriptPlayerTest, ATapTakesTheMatchInsideItsListsVisiblePart) {
  ui::Layout* list = clippingList(scene_);
  widget(list, "Row", 50, 150);  // first in order, but clipped away
  // Centred inside the list; taking the first match in tree order would pick the clipped row above
  // and fail.
  widget(list, "Row", 50, 50);
  EXPECT_EQ(play("tap Row"), 2);
  EXPECT_EQ(got_, (std::vector<std::string>{"0 began 250,250", "1 ended 250,250"}));
}

TEST_F(ScriptPlayerTest, WaitForGoesOnInTheFrameTheWidgetShows) {
  Node* panel = widget(scene_, "Panel", 100, 100);
  panel->setVisible(false);
  // The panel shows just before frame 10 is played. The wait ends there without using up a frame,
  // so the press falls in frame 10 and the release in 11, which makes 12 frames.
  EXPECT_EQ(play("wait-for Panel; tap Panel", [&](long frame) { panel->setVisible(frame >= 10); }), 12);
  EXPECT_EQ(got_, (std::vector<std::string>{"10 began 100,100", "11 ended 100,100"}));
}

}  // namespace
}  // namespace eng::platform
