/*
 * Feeds small layout documents to parseLayoutDoc and checks the timeline it returns or the error
 * it reports. withTimeline wraps a timeline in one fixed node tree, so that node paths resolve
 * against known children. One test reads a full timeline field by field; the parameterised suite
 * takes a malformed timeline per case, often built by track, and compares the line and message of
 * the error. The expected line numbers count the line breaks inside withTimeline.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/formats/layout_doc.h"

namespace eng {
namespace {

// A root with children "Panel" (holding "Btn" and a second "Btn") and "Star".
std::string withTimeline(const std::string& timeline) {
  return R"({"layout": 1, "root": {"kind": "node", "children": [
      {"kind": "node", "name": "Panel", "children": [
        {"kind": "node", "name": "Other"}, {"kind": "node", "name": "Btn"}, {"kind": "node", "name": "Btn"}]},
      {"kind": "sprite", "name": "Star", "picture": "s1.png"}]},
    "timeline": )" +
         timeline + "}";
}

TEST(LayoutTimeline, ReadsRangesTracksAndKeys) {
  auto parsed = parseLayoutDoc(withTimeline(R"({
      "duration": 120,
      "animations": [{"name": "open", "from": 0, "to": 20}, {"name": "close", "from": 30, "to": 35}],
      "tracks": [
        {"node": "Panel/Btn", "property": "position",
         "keys": [{"frame": 0, "value": [0, 0], "ease": "quadOut"}, {"frame": 20, "value": [10.5, -4]}]},
        {"node": "Panel", "property": "scale", "keys": [{"frame": 0, "value": 0.8}, {"frame": 10, "value": [1.15, 1]}]},
        {"node": "Panel", "property": "rotation", "keys": [{"frame": 5, "value": 90, "ease": "backInOut"}]},
        {"node": "Star", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 120, "value": 255}]},
        {"node": "Star", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 3, "value": true}]},
        {"node": "Star", "property": "frame", "keys": [{"frame": 0, "value": "s1.png"}, {"frame": 6, "value": {"file": "s2.png"}}]},
        {"node": "", "property": "color", "keys": [{"frame": 0, "value": "#ff0000"}]}
      ]})"),
                               "anim.layout.json");
  // The ASSERT forms end the test here on failure; the lines below dereference the result and its
  // timeline, then index into vectors whose sizes were asserted first.
  ASSERT_TRUE(parsed) << parsed.error();
  ASSERT_TRUE(parsed->timeline);
  const TimelineDesc& t = *parsed->timeline;
  EXPECT_EQ(t.duration, 120);
  ASSERT_EQ(t.animations.size(), 2u);
  EXPECT_EQ(t.animations[1].name, "close");
  EXPECT_EQ(t.animations[1].startFrame, 30);
  EXPECT_EQ(t.animations[1].endFrame, 35);
  ASSERT_EQ(t.tracks.size(), 7u);

  const TrackDesc& move = t.tracks[0];
  EXPECT_EQ(move.target, "Panel/Btn");
  // The path holds child indexes from the root down: Panel is child 0, and under it Other is 0 and
  // the two Btn nodes are 1 and 2.
  EXPECT_EQ(move.targetPath, (std::vector<std::size_t>{0, 1}));  // the first "Btn"
  EXPECT_EQ(move.property, TrackProperty::Position);
  ASSERT_EQ(move.keys.size(), 2u);
  EXPECT_EQ(move.keys[0].ease, Ease::QuadOut);
  // This key gave no "ease", so it reads as Linear.
  EXPECT_EQ(move.keys[1].ease, Ease::Linear);
  EXPECT_EQ(move.keys[1].frame, 20);
  EXPECT_EQ(std::get<Point2F>(move.keys[1].value), (Point2F{10.5f, -4}));

  EXPECT_EQ(t.tracks[1].targetPath, (std::vector<std::size_t>{0}));
  // A scale or rotation given as one number fills both axes: 0.8 becomes (0.8, 0.8) and 90 becomes
  // (90, 90). A position must be a pair.
  EXPECT_EQ(std::get<Point2F>(t.tracks[1].keys[0].value), (Point2F{0.8f, 0.8f}));
  EXPECT_EQ(std::get<Point2F>(t.tracks[1].keys[1].value), (Point2F{1.15f, 1}));
  EXPECT_EQ(std::get<Point2F>(t.tracks[2].keys[0].value), (Point2F{90, 90}));
  EXPECT_EQ(t.tracks[2].keys[0].ease, Ease::BackInOut);
  EXPECT_EQ(t.tracks[3].targetPath, (std::vector<std::size_t>{1}));
  // The type asked for is part of the check: opacity is held as a uint8_t, visible as a bool, and
  // frame as a PictureRef whose source is File when the value is an object with "file".
  EXPECT_EQ(std::get<std::uint8_t>(t.tracks[3].keys[1].value), 255);
  EXPECT_EQ(std::get<bool>(t.tracks[4].keys[1].value), true);
  EXPECT_EQ(std::get<PictureRef>(t.tracks[5].keys[1].value), (PictureRef{PictureRef::Source::File, "s2.png"}));
  EXPECT_TRUE(t.tracks[6].targetPath.empty());  // the root
  // "#ff0000" carries no alpha, so the parser fills in 255.
  EXPECT_EQ(std::get<Rgba8>(t.tracks[6].keys[0].value), (Rgba8{255, 0, 0, 255}));
}

struct BadTimeline {
  std::string timeline;
  const char* error;  // the message after "file:line:col: "
  // Counted in the whole text from withTimeline; a fault that sits after a line break in the
  // case's own timeline needs a larger number.
  int line = 5;       // the timeline's line
};

class TimelineErrors : public testing::TestWithParam<BadTimeline> {};

TEST_P(TimelineErrors, NameTheProblem) {
  auto parsed = parseLayoutDoc(withTimeline(GetParam().timeline), "a.layout.json");
  ASSERT_FALSE(parsed);
  const std::string& error = parsed.error();
  ASSERT_TRUE(error.starts_with("a.layout.json:" + std::to_string(GetParam().line) + ":")) << error;
  // The position part has colons but no space after them, so the first ": " ends it and the rest
  // is the message. The column is not compared.
  EXPECT_EQ(error.substr(error.find(": ") + 2), GetParam().error);
}

std::string track(const std::string& node, const std::string& property, const std::string& keys) {
  return R"({"duration": 60, "tracks": [{"node": ")" + node + R"(", "property": ")" + property +
         R"(", "keys": )" + keys + "}]}";
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, TimelineErrors,
    testing::Values(
        BadTimeline{"[]", "the timeline must be an object, found array"},
        BadTimeline{R"({"tracks": []})", "the timeline lacks \"duration\""},
        BadTimeline{R"({"duration": 3600000})", "\"duration\" must be 0 … 36000"},
        BadTimeline{R"({"duration": 60, "loop": true})", "unknown key \"loop\" in the timeline"},
        BadTimeline{R"({"duration": 60, "animations": [{"name": "a", "from": 10, "to": 5}]})",
                    "animation \"a\" ends before it starts"},
        BadTimeline{R"({"duration": 60, "animations": [{"name": "a", "from": 0, "to": 61}]})",
                    "\"to\" must be 0 … 60"},
        BadTimeline{R"({"duration": 60, "animations": [{"name": "a", "from": 0, "to": 1}, {"name": "a", "from": 1, "to": 2}]})",
                    "animation \"a\" given twice"},
        BadTimeline{track("Panel/Nope", "position", R"([{"frame": 0, "value": [0, 0]}])"),
                    "no node at path \"Panel/Nope\""},
        BadTimeline{track("Panel/", "position", R"([{"frame": 0, "value": [0, 0]}])"), "no node at path \"Panel/\""},
        BadTimeline{track("/Panel", "position", R"([{"frame": 0, "value": [0, 0]}])"), "no node at path \"/Panel\""},
        BadTimeline{track("Star", "skew", R"([{"frame": 0, "value": 1}])"),
                    "unknown track property; expected position, scale, rotation, opacity, visible, frame or color"},
        BadTimeline{track("Star", "position", "[]"), "\"keys\" must be a non-empty array"},
        BadTimeline{track("Star", "position", R"([{"frame": 5, "value": [0, 0]}, {"frame": 5, "value": [1, 1]}])"),
                    "keyframes must have increasing frames"},
        BadTimeline{track("Star", "position", R"([{"frame": 61, "value": [0, 0]}])"), "\"frame\" must be 0 … 60"},
        BadTimeline{track("Star", "position", R"([{"frame": 0, "value": 3}])"),
                    "\"value\" must be an array of 2 numbers"},
        BadTimeline{track("Star", "position", R"([{"frame": 0, "value": [0, 0], "ease": "wobble"}])"),
                    "unknown \"ease\"; see the list in the layout format"},
        BadTimeline{track("Star", "visible", R"([{"frame": 0, "value": true, "ease": "linear"}])"),
                    "\"ease\" has no effect on a \"visible\" track"},
        BadTimeline{track("Star", "visible", R"([{"frame": 0, "value": 1}])"), "\"value\" must be true or false"},
        BadTimeline{track("Star", "opacity", R"([{"frame": 0, "value": 256}])"),
                    "\"value\" must be a whole number 0 … 255"},
        BadTimeline{track("Star", "color", R"([{"frame": 0, "value": "red"}])"),
                    "\"value\" must be \"#rrggbb\", found \"red\""},
        BadTimeline{track("Star", "frame", R"([{"frame": 0, "value": 7}])"),
                    "\"value\" must be a frame name, {\"frame\": name} or {\"file\": path}"},
        BadTimeline{track("Star", "scale", R"([{"frame": 0, "value": 1, "time": 2}])"),
                    "unknown key \"time\" in a keyframe"},
        BadTimeline{R"({"duration": 60, "tracks": [{"node": "Star", "property": "opacity", "keys": [{"frame": 0, "value": 1}]},
                        {"node": "Star", "property": "opacity", "keys": [{"frame": 0, "value": 1}]}]})",
                    "a second \"opacity\" track for \"Star\"", 6}));

}  // namespace
}  // namespace eng
