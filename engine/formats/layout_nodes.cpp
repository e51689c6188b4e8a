/*
 * Turns the JSON of a layout's node tree into NodeDesc values, checking it on the way.
 * readNodeTree starts a NodeTreeReader at the root; readNode finds the kind, which sets that
 * kind's defaults, then reads the shared keys, the kind's own keys, a widget's callback and last
 * the children, which go through readNode again. One reader serves the whole tree, so its node
 * count covers all levels together. Failures go to the shared JsonReadContext and come back as
 * false, which the callers pass straight up, leaving the output partly filled.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/formats/layout_reading.h"

namespace eng {
namespace {

using Type = JsonValue::Type;
constexpr float kC = kMaxLayoutCoordinate;

// One row per kind, used in both directions: readKind goes from name to kind, nodeKindName from
// kind to name.
struct KindInfo {
  NodeKind kind;
  const char* name;
  Point2F anchor;  // default anchor point
};

constexpr Point2F kCorner{0, 0};
constexpr Point2F kMiddle{0.5f, 0.5f};

// The array size is fixed at 12, so a new kind needs both a row here and a larger count; without a
// row its name is refused and nodeKindName gives "?".
constexpr std::array<KindInfo, 12> kKinds = {{
    {NodeKind::Node, "node", kCorner},
    {NodeKind::Layer, "layer", kCorner},
    {NodeKind::Panel, "panel", kCorner},
    {NodeKind::Sprite, "sprite", kMiddle},
    {NodeKind::Image, "image", kMiddle},
    {NodeKind::Button, "button", kMiddle},
    {NodeKind::Text, "text", kMiddle},
    {NodeKind::BitmapText, "bmtext", kMiddle},
    {NodeKind::LoadingBar, "loadingbar", kMiddle},
    {NodeKind::ScrollView, "scrollview", kCorner},
    {NodeKind::Particle, "particle", kCorner},
    {NodeKind::Nested, "layout", kCorner},
}};

template <class E>
struct Named {
  const char* name;
  E value;
};

// Looks `key`'s string value up in `table`; absent keys keep `out`.
template <class E, std::size_t N>
bool readEnum(JsonObjectReader& reader, std::string_view key, const Named<E> (&table)[N], E& out,
              JsonReadContext& context) {
  const JsonValue* value = reader.take(key);
  if (!value) return true;
  std::string choices;
  // A value that is not a string matches no entry, so a wrong type ends in the same message as an
  // unknown word.
  for (const Named<E>& entry : table) {
    if (value->type == Type::String && value->text == entry.name) {
      out = entry.value;
      return true;
    }
    choices += std::string(choices.empty() ? "" : ", ") + "\"" + entry.name + "\"";
  }
  return context.fail(*value, "\"" + std::string(key) + "\" must be one of " + choices);
}

constexpr Named<CallbackKind> kCallbackKinds[] = {
    {"Touch", CallbackKind::Touch}, {"Click", CallbackKind::Click}, {"Event", CallbackKind::Event}};
constexpr Named<HAlign> kHAligns[] = {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
constexpr Named<VAlign> kVAligns[] = {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}};
constexpr Named<BarDirection> kBarDirections[] = {{"leftToRight", BarDirection::LeftToRight},
                                                  {"rightToLeft", BarDirection::RightToLeft}};
constexpr Named<ScrollDirection> kScrollDirections[] = {{"vertical", ScrollDirection::Vertical},
                                                        {"horizontal", ScrollDirection::Horizontal},
                                                        {"both", ScrollDirection::Both}};

// The kinds that are UI widgets and so may carry a callback.
bool isWidget(NodeKind kind) {
  switch (kind) {
    case NodeKind::Panel:
    case NodeKind::Image:
    case NodeKind::Button:
    case NodeKind::Text:
    case NodeKind::BitmapText:
    case NodeKind::LoadingBar:
    case NodeKind::ScrollView:
      return true;
    // A kind added to the enum lands here and may carry no callback until it is listed above.
    default:
      return false;
  }
}

class NodeTreeReader {
 public:
  explicit NodeTreeReader(JsonReadContext& context) : context_(context) {}

  // Fills node from value; depth is 0 for the root and grows by one per level. Expects a freshly
  // made node, since absent keys keep what it already holds.
  bool readNode(const JsonValue& value, NodeDesc& node, int depth) {
    if (value.type != Type::Object)
      return context_.fail(value, std::string("a node must be an object, found ") + jsonTypeName(value.type));
    // The count goes up before the test, so node 20000 is accepted and node 20001 fails.
    if (++nodeCount_ > kMaxLayoutNodes)
      return context_.fail(value, "more than " + std::to_string(kMaxLayoutNodes) + " nodes in one file");
    node.sourcePosition = value.position;
    // The kind is looked up before the reader exists, because the reader's description, such as
    // "an image node", is built from it.
    const JsonValue* kind = value.find("kind");
    if (!kind) return context_.fail(value, "a node lacks \"kind\"");
    if (!readKind(*kind, node)) return false;
    std::string kindName = nodeKindName(node.kind);
    // Of the twelve names only "image" starts with a vowel, so testing for 'i' is enough to choose
    // the article.
    JsonObjectReader reader(value, (kindName[0] == 'i' ? "an " : "a ") + kindName + " node", context_);
    reader.take("kind");
    // The order matters: for a scroll view, readDetail uses the size that readCommon stored. The
    // chain stops at the first failure, and for a kind that is not a widget the "callback" key is
    // not taken at all.
    return readCommon(reader, node) && readDetail(reader, node) &&
           (!isWidget(node.kind) || readCallback(reader, node)) && readChildren(reader, node, depth) &&
           reader.finish();
  }

 private:
  // Must run before readCommon, as it writes the kind's default anchor and touch setting, which
  // the "anchor" and "touchEnabled" keys may then replace. A sprite without "anchor" keeps (0.5,
  // 0.5).
  bool readKind(const JsonValue& kind, NodeDesc& node) {
    if (kind.type != Type::String) return context_.fail(kind, "\"kind\" must be a string");
    for (const KindInfo& info : kKinds) {
      if (kind.text == info.name) {
        node.kind = info.kind;
        node.anchor = info.anchor;
        node.touchEnabled = info.kind == NodeKind::Button;
        return true;
      }
    }
    return context_.fail(kind, "unknown node kind " + quoteText(kind.text));
  }

  bool readCommon(JsonObjectReader& r, NodeDesc& node) {
    // The number is read as an int; the range 0 to 255 is what makes the cast back to uint8_t
    // lossless.
    int opacity = node.opacity;
    // Stays negative when "size" is absent, since the key accepts only 0 and up. A written size of
    // [0, 0] is therefore still stored and differs from no size.
    Point2F size{-1, -1};
    bool good = r.string("name", node.name) && r.integer("tag", node.tag, INT32_MIN, INT32_MAX) &&
                r.pair("position", node.position, -kC, kC) && r.pair("anchor", node.anchor, -kC, kC) &&
                r.pair("size", size, 0, kC) && r.numberOrPair("scale", node.scale, -kC, kC) &&
                r.numberOrPair("rotation", node.rotation, -kC, kC) && r.boolean("visible", node.visible) &&
                r.integer("z", node.zOrder, INT32_MIN, INT32_MAX) && r.color("color", node.color, false) &&
                r.integer("opacity", opacity, 0, 255) && r.boolean("touchEnabled", node.touchEnabled);
    if (!good) return false;
    node.opacity = std::uint8_t(opacity);
    if (size.x >= 0) node.size = Size2F{size.x, size.y};
    if (node.kind == NodeKind::Node) return r.string("customClass", node.customClass);
    return true;
  }

  // The colour key is a parameter because a text node's plain "color" is already read by
  // readCommon, so its style uses "textColor", while a button's title is an object of its own and
  // can use "color".
  bool readStyle(JsonObjectReader& r, TextStyle& style, std::string_view colorKey) {
    if (!r.string("font", style.font) || !r.number("fontSize", style.fontSize, 1, 1000) ||
        !r.color(colorKey, style.color, true))
      return false;
    // Each effect is read into a local that starts with the defaults and is stored only once its
    // object has passed. An outline giving only a width of 3 thus stays opaque black.
    if (const JsonValue* value = r.take("outline")) {
      JsonObjectReader o(*value, "\"outline\"", context_);
      TextStyle::Outline outline;
      if (!o.isObject() || !o.color("color", outline.color, true) || !o.number("width", outline.width, 0, 100) ||
          !o.finish())
        return false;
      style.outline = outline;
    }
    if (const JsonValue* value = r.take("shadow")) {
      JsonObjectReader s(*value, "\"shadow\"", context_);
      TextStyle::Shadow shadow;
      if (!s.isObject() || !s.color("color", shadow.color, true) || !s.pair("offset", shadow.offset, -1000, 1000) ||
          !s.number("blur", shadow.blur, 0, 100) || !s.finish())
        return false;
      style.shadow = shadow;
    }
    if (const JsonValue* value = r.take("glow")) {
      JsonObjectReader g(*value, "\"glow\"", context_);
      TextStyle::Glow glow;
      if (!g.isObject() || !g.color("color", glow.color, true) || !g.finish()) return false;
      style.glow = glow;
    }
    return true;
  }

  // "capInsets": [x, y, w, h]; whether it lies inside the picture is known
  // only once the picture is loaded.
  bool readCapInsets(JsonObjectReader& r, CapInsets& out) {
    const JsonValue* value = r.take("capInsets");
    if (!value) return true;
    // The length test comes first because the loop below indexes four items without looking at the
    // size.
    if (value->type != Type::Array || value->items.size() != 4)
      return context_.fail(*value, "\"capInsets\" must be an array of 4 numbers: [x, y, width, height]");
    Rect2F rect;
    // Ties array positions to fields: [10, 12, 30, 20] gives x 10, y 12, width 30 and height 20.
    float* fields[] = {&rect.x, &rect.y, &rect.width, &rect.height};
    for (std::size_t i = 0; i < 4; ++i)
      if (!readNumberValue(value->items[i], "capInsets", 0, kC, *fields[i], context_)) return false;
    out = rect;
    return true;
  }

  bool readButton(JsonObjectReader& r, ButtonDesc& button) {
    if (!r.requireKey("normal") || !readPicture(r, "normal", button.normal, context_) || !readCapInsets(r, button.capInsets) ||
        !readPicture(r, "pressed", button.pressed, context_) ||
        !readPicture(r, "disabled", button.disabled, context_) || !r.boolean("enabled", button.enabled) ||
        !r.boolean("bright", button.bright))
      return false;
    // Without a title object the button keeps an empty title and the default style.
    if (const JsonValue* title = r.take("title")) {
      JsonObjectReader t(*title, "\"title\"", context_);
      if (!t.isObject() || !t.string("text", button.title) || !readStyle(t, button.titleStyle, "color") ||
          !t.finish())
        return false;
    }
    return true;
  }

  bool readCallback(JsonObjectReader& r, NodeDesc& node) {
    const JsonValue* callback = r.take("callback");
    if (!callback) return true;
    JsonObjectReader c(*callback, "\"callback\"", context_);
    CallbackDesc desc;
    if (!c.isObject() || !c.requireKey("kind") || !c.requireKey("name") ||
        !readEnum(c, "kind", kCallbackKinds, desc.kind, context_) || !c.string("name", desc.name) || !c.finish())
      return false;
    // requireKey has already passed for "name", so find() has a value for the message to point at.
    if (desc.name.empty()) return context_.fail(*callback->find("name"), "\"name\" must not be empty");
    node.callback = std::move(desc);
    return true;
  }

  // Expects node.kind to be set and readCommon to have run. emplace switches the variant to the
  // type that matches the kind and returns a reference, so the keys are read straight into the
  // node.
  bool readDetail(JsonObjectReader& r, NodeDesc& node) {
    switch (node.kind) {
      case NodeKind::Node:
      case NodeKind::Layer:
        return true;
      case NodeKind::Sprite: {
        SpriteDesc& d = node.detail.emplace<SpriteDesc>();
        return r.requireKey("picture") && readPicture(r, "picture", d.picture, context_);
      }
      case NodeKind::Image: {
        ImageDesc& d = node.detail.emplace<ImageDesc>();
        return r.requireKey("picture") && readPicture(r, "picture", d.picture, context_) &&
               readCapInsets(r, d.capInsets);
      }
      case NodeKind::Button:
        return readButton(r, node.detail.emplace<ButtonDesc>());
      case NodeKind::Text: {
        TextDesc& d = node.detail.emplace<TextDesc>();
        return r.string("text", d.text) && readStyle(r, d.style, "textColor") &&
               readEnum(r, "hAlign", kHAligns, d.hAlign, context_) &&
               readEnum(r, "vAlign", kVAligns, d.vAlign, context_);
      }
      case NodeKind::BitmapText: {
        BitmapTextDesc& d = node.detail.emplace<BitmapTextDesc>();
        return r.requireKey("font") && r.string("text", d.text) && r.string("font", d.fontFile);
      }
      case NodeKind::LoadingBar: {
        LoadingBarDesc& d = node.detail.emplace<LoadingBarDesc>();
        return r.requireKey("picture") && readPicture(r, "picture", d.picture, context_) &&
               r.number("percent", d.percent, 0, 100) &&
               readEnum(r, "direction", kBarDirections, d.direction, context_);
      }
      case NodeKind::ScrollView: {
        ScrollViewDesc& d = node.detail.emplace<ScrollViewDesc>();
        // When "innerSize" is absent both parts stay -1 and lose to the view's size in the max
        // below, so a 300 by 200 view gets a 300 by 200 inner container. A written [100, 900]
        // becomes 300 by 900.
        Point2F inner{-1, -1};
        // Requiring "size" here is what allows node.size to be dereferenced below; for other kinds
        // it may be empty.
        if (!r.requireKey("size") || !readEnum(r, "direction", kScrollDirections, d.direction, context_) ||
            !r.pair("innerSize", inner, 0, kC) || !r.boolean("bounce", d.bounce) ||
            !r.boolean("clipping", d.clipping))
          return false;
        // An inner container smaller than the view could not scroll; it grows to the view.
        d.innerSize = {std::max(inner.x, node.size->width), std::max(inner.y, node.size->height)};
        return true;
      }
      case NodeKind::Panel: {
        PanelDesc& d = node.detail.emplace<PanelDesc>();
        Rgba8 background;
        if (!r.boolean("clipping", d.clipping)) return false;
        // Presence is tested separately because a panel without "background" must keep an empty
        // optional, not a default colour.
        if (r.object().find("background")) {
          if (!r.color("background", background, true)) return false;
          d.background = background;
        }
        return true;
      }
      case NodeKind::Particle: {
        ParticleDesc& d = node.detail.emplace<ParticleDesc>();
        return r.requireKey("file") && readNonEmptyFile(r, d.file);
      }
      case NodeKind::Nested: {
        NestedDesc& d = node.detail.emplace<NestedDesc>();
        return r.requireKey("file") && readNonEmptyFile(r, d.file);
      }
    }
    // The switch has a case for each of the twelve kinds, so none of them gets here; a new kind
    // without a case would fail with no message from this method.
    return false;
  }

  bool readNonEmptyFile(JsonObjectReader& r, std::string& out) {
    if (!r.string("file", out)) return false;
    if (out.empty()) return context_.fail(*r.object().find("file"), "\"file\" must not be empty");
    return true;
  }

  // Reads the children depth first and in file order, so child indices match the array positions
  // that track paths are resolved to.
  bool readChildren(JsonObjectReader& r, NodeDesc& node, int depth) {
    const JsonValue* children = r.take("children");
    if (!children) return true;
    if (children->type != Type::Array) return context_.fail(*children, "\"children\" must be an array");
    // With a limit of 24 the deepest node has depth 23: there 23 + 1 >= 24 refuses children, while
    // an empty array still passes. This also bounds the recursion.
    if (!children->items.empty() && depth + 1 >= kMaxLayoutDepth)
      return context_.fail(*children, "more than " + std::to_string(kMaxLayoutDepth) + " levels of nodes");
    // Checked before the resize, so an oversized array is refused without allocating its nodes.
    // With 19990 nodes counted, 10 children pass and 11 fail. Siblings still waiting to be read
    // are not in the count yet; readNode catches those.
    if (children->items.size() > std::size_t(kMaxLayoutNodes - nodeCount_))
      return context_.fail(*children, "more than " + std::to_string(kMaxLayoutNodes) + " nodes in one file");
    // Sized once, before the recursion, so the reference handed to each readNode call stays valid
    // while deeper levels fill their own vectors.
    node.children.resize(children->items.size());
    for (std::size_t i = 0; i < children->items.size(); ++i)
      if (!readNode(children->items[i], node.children[i], depth + 1)) return false;
    return true;
  }

  JsonReadContext& context_;
  // Shared by all levels and not reset between siblings, which makes the limit one per tree.
  int nodeCount_ = 0;
};

}  // namespace

const char* nodeKindName(NodeKind kind) {
  for (const KindInfo& info : kKinds)
    if (info.kind == kind) return info.name;
  return "?";
}

// Accepts an object only with exactly one member, so "frame" and "file" cannot both be given.
// {"file": "a.png"} yields Source::File with name "a.png"; a bare "a.png" yields Source::Frame. An
// empty string is accepted and means no picture.
bool readPictureValue(const JsonValue& value, std::string_view key, PictureRef& out, JsonReadContext& context) {
  if (value.type == Type::String) {
    out = {PictureRef::Source::Frame, value.text};
    return true;
  }
  if (value.type == Type::Object && value.members.size() == 1 && value.members[0].value.type == Type::String) {
    const JsonMember& m = value.members[0];
    if (m.key == "frame" || m.key == "file") {
      out = {m.key == "frame" ? PictureRef::Source::Frame : PictureRef::Source::File, m.value.text};
      return true;
    }
  }
  return context.fail(value, "\"" + std::string(key) + "\" must be a frame name, {\"frame\": name} or {\"file\": path}");
}

// An absent key is a success and leaves out as it was; callers that must have a picture call
// requireKey first.
bool readPicture(JsonObjectReader& reader, std::string_view key, PictureRef& out, JsonReadContext& context) {
  const JsonValue* value = reader.take(key);
  return !value || readPictureValue(*value, key, out, context);
}

// Makes a new reader for each call, so the node count starts from zero for each tree.
bool readNodeTree(const JsonValue& value, NodeDesc& root, JsonReadContext& context) {
  return NodeTreeReader(context).readNode(value, root, 0);
}

}  // namespace eng
