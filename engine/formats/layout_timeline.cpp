/*
 * Reads a layout's timeline and checks it against the node tree, which must already be complete
 * because track paths are looked up by node name. The duration comes first, since it bounds the
 * frames of both animations and keyframes. Each track then resolves its node, reads its property,
 * and only after that its keys, whose value type depends on the property. Finished entries are
 * appended to the caller's TimelineDesc; the first failure ends the reading and leaves the earlier
 * entries there.
 */
#include <cmath>
#include <set>
#include <utility>

#include "engine/formats/layout_reading.h"

namespace eng {
namespace {

using Type = JsonValue::Type;
constexpr float kC = kMaxLayoutCoordinate;

// Serves readProperty and trackPropertyName. A new property also needs a case in readValue and a
// place in readProperty's message, which lists the names by hand.
constexpr std::pair<const char*, TrackProperty> kProperties[] = {
    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
    {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
    {"visible", TrackProperty::Visible},   {"frame", TrackProperty::Frame},
    {"color", TrackProperty::Color},
};

constexpr std::pair<const char*, Ease> kEases[] = {
    {"linear", Ease::Linear},     {"quadIn", Ease::QuadIn},       {"quadOut", Ease::QuadOut},
    {"quadInOut", Ease::QuadInOut}, {"cubicIn", Ease::CubicIn},   {"cubicOut", Ease::CubicOut},
    {"cubicInOut", Ease::CubicInOut}, {"sineIn", Ease::SineIn},   {"sineOut", Ease::SineOut},
    {"sineInOut", Ease::SineInOut}, {"backIn", Ease::BackIn},     {"backOut", Ease::BackOut},
    {"backInOut", Ease::BackInOut},
};

// Visibility and frames switch at their keys; the rest are interpolated.
bool isInterpolated(TrackProperty p) { return p != TrackProperty::Visible && p != TrackProperty::Frame; }

// Holds references to the tree, the output and the context, so all three must outlive it;
// readTimeline uses it as a temporary within one call.
class TimelineReader {
 public:
  TimelineReader(const NodeDesc& root, TimelineDesc& timeline, JsonReadContext& context)
      : root_(root), timeline_(timeline), context_(context) {}

  bool read(const JsonValue& value) {
    JsonObjectReader r(value, "the timeline", context_);
    if (!r.isObject() || !r.requireKey("duration") ||
        !r.integer("duration", timeline_.duration, 0, kMaxTimelineFrames))
      return false;
    const JsonValue* animations = r.take("animations");
    const JsonValue* tracks = r.take("tracks");
    if (animations && !forEachObject(*animations, "animations", [&](const JsonValue& v) { return readAnimation(v); }))
      return false;
    if (tracks && !forEachObject(*tracks, "tracks", [&](const JsonValue& v) { return readTrack(v); })) return false;
    return r.finish();
  }

 private:
  // Checks only that the list is an array; that each item is an object is checked by the callback
  // through isObject(). Stops at the first item that fails.
  template <class F>
  bool forEachObject(const JsonValue& list, std::string_view key, F read) {
    if (list.type != Type::Array) return context_.fail(list, "\"" + std::string(key) + "\" must be an array");
    for (const JsonValue& item : list.items)
      if (!read(item)) return false;
    return true;
  }

  bool readAnimation(const JsonValue& value) {
    JsonObjectReader r(value, "an animation", context_);
    AnimationRange range;
    if (!r.isObject() || !r.requireKey("name") || !r.requireKey("from") || !r.requireKey("to") ||
        !r.string("name", range.name) || !r.integer("from", range.startFrame, 0, timeline_.duration) ||
        !r.integer("to", range.endFrame, 0, timeline_.duration) || !r.finish())
      return false;
    // Equal ends are allowed, so an animation from 30 to 30 is a range of a single frame.
    if (range.startFrame > range.endFrame) return context_.fail(value, "animation " + quoteText(range.name) + " ends before it starts");
    for (const AnimationRange& other : timeline_.animations)
      if (other.name == range.name) return context_.fail(value, "animation " + quoteText(range.name) + " given twice");
    timeline_.animations.push_back(std::move(range));
    return true;
  }

  // Walks the path one name at a time and records the child index at each step. If child 2 of the
  // root is "panel" and its child 0 is "icon", "panel/icon" becomes {2, 0}; an empty path skips
  // the loop and means the root. Among siblings of the same name the first is taken, with no
  // return to try a later one.
  bool resolve(const JsonValue& at, TrackDesc& track) {
    const NodeDesc* node = &root_;
    std::string_view rest = track.target;
    while (!rest.empty()) {
      std::size_t slash = rest.find('/');
      std::string_view name = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      std::size_t index = 0;
      while (index < node->children.size() && (name.empty() || node->children[index].name != name)) ++index;
      if (index == node->children.size())
        return context_.fail(at, "no node at path " + quoteText(track.target));
      track.targetPath.push_back(index);
      node = &node->children[index];
      // After "a/" the rest is empty and the loop would end as if the path were "a", so a trailing
      // slash is caught here.
      if (slash != std::string_view::npos && rest.empty())
        return context_.fail(at, "no node at path " + quoteText(track.target));
    }
    return true;
  }

  bool readTrack(const JsonValue& value) {
    JsonObjectReader r(value, "a track", context_);
    TrackDesc track;
    // The "node" value is taken again only to give resolve() a place for its message. readProperty
    // must come before the keys are read, as readValue chooses by track.property.
    if (!r.isObject() || !r.requireKey("node") || !r.requireKey("property") || !r.requireKey("keys") ||
        !r.string("node", track.target) || !resolve(*r.take("node"), track) || !readProperty(r, track))
      return false;
    // insert() reports false for a pair already present. A node may have several tracks, but just
    // one for each property.
    if (!seen_.insert({track.targetPath, track.property}).second)
      return context_.fail(value, std::string("a second \"") + trackPropertyName(track.property) +
                                      "\" track for " + quoteText(track.target));
    const JsonValue* keys = r.take("keys");
    if (keys->type != Type::Array || keys->items.empty())
      return context_.fail(*keys, "\"keys\" must be a non-empty array");
    for (const JsonValue& key : keys->items)
      if (!readKey(key, track)) return false;
    if (!r.finish()) return false;
    timeline_.tracks.push_back(std::move(track));
    return true;
  }

  bool readProperty(JsonObjectReader& r, TrackDesc& track) {
    const JsonValue* value = r.take("property");
    for (auto [name, property] : kProperties) {
      if (value->type == Type::String && value->text == name) {
        track.property = property;
        return true;
      }
    }
    return context_.fail(*value, "unknown track property; expected position, scale, rotation, opacity, "
                                 "visible, frame or color");
  }

  bool readKey(const JsonValue& value, TrackDesc& track) {
    JsonObjectReader r(value, "a keyframe", context_);
    KeyframeDesc key;
    // The value is read by the track's property, so the same JSON may pass in one track and fail
    // in another.
    if (!r.isObject() || !r.requireKey("frame") || !r.requireKey("value") ||
        !r.integer("frame", key.frame, 0, timeline_.duration) || !readValue(*r.take("value"), track.property, key))
      return false;
    // Equal frames fail too: after a key at 10 the next must be at 11 or later. The first key need
    // not be at frame 0.
    if (!track.keys.empty() && key.frame <= track.keys.back().frame)
      return context_.fail(*r.object().find("frame"), "keyframes must have increasing frames");
    if (const JsonValue* ease = r.take("ease")) {
      if (!isInterpolated(track.property))
        return context_.fail(*ease, std::string("\"ease\" has no effect on a \"") + trackPropertyName(track.property) +
                                        "\" track");
      // Without "ease" the key keeps Ease::Linear from its default.
      if (!readEase(*ease, key.ease)) return false;
    }
    if (!r.finish()) return false;
    track.keys.push_back(std::move(key));
    return true;
  }

  bool readEase(const JsonValue& value, Ease& out) {
    for (auto [name, ease] : kEases) {
      if (value.type == Type::String && value.text == name) {
        out = ease;
        return true;
      }
    }
    return context_.fail(value, "unknown \"ease\"; see the list in the layout format");
  }

  // Stores the variant alternative that belongs to the property, so code using the track can rely
  // on property to know the type.
  bool readValue(const JsonValue& value, TrackProperty property, KeyframeDesc& key) {
    switch (property) {
      case TrackProperty::Position: {
        Point2F p;
        if (!readPairValue(value, "value", -kC, kC, p, context_)) return false;
        key.value = p;
        return true;
      }
      case TrackProperty::Scale:
      case TrackProperty::Rotation: {
        Point2F p;
        // A single number sets both axes, so 2 gives (2, 2); otherwise a pair is expected.
        if (value.type == Type::Number) {
          if (!readNumberValue(value, "value", -kC, kC, p.x, context_)) return false;
          p.y = p.x;
        } else if (!readPairValue(value, "value", -kC, kC, p, context_)) {
          return false;
        }
        key.value = p;
        return true;
      }
      case TrackProperty::Opacity:
        // The floor test refuses fractions such as 127.5, and the bounds keep the cast below from
        // losing anything.
        if (value.type != Type::Number || value.number != std::floor(value.number) || value.number < 0 ||
            value.number > 255)
          return context_.fail(value, "\"value\" must be a whole number 0 … 255");
        key.value = std::uint8_t(value.number);
        return true;
      case TrackProperty::Visible:
        if (value.type != Type::Bool) return context_.fail(value, "\"value\" must be true or false");
        key.value = value.boolean;
        return true;
      case TrackProperty::Frame: {
        PictureRef picture;
        if (!readPictureValue(value, "value", picture, context_)) return false;
        key.value = picture;
        return true;
      }
      case TrackProperty::Color: {
        Rgba8 color;
        if (!readColorValue(value, "value", false, color, context_)) return false;
        key.value = color;
        return true;
      }
    }
    return false;
  }

  const NodeDesc& root_;
  TimelineDesc& timeline_;
  JsonReadContext& context_;
  // Pairs of resolved path and property met so far, kept for the whole timeline so that duplicates
  // are found wherever they stand.
  std::set<std::pair<std::vector<std::size_t>, TrackProperty>> seen_;
};

}  // namespace

const char* trackPropertyName(TrackProperty property) {
  for (auto [name, p] : kProperties)
    if (p == property) return name;
  return "?";
}

// Expects root to be the finished tree; the stored indices hold only while its children keep their
// order.
bool readTimeline(const JsonValue& value, const NodeDesc& root, TimelineDesc& timeline, JsonReadContext& context) {
  return TimelineReader(root, timeline, context).read(value);
}

}  // namespace eng
