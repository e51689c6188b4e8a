#pragma once
// Layout files: one node tree and its timeline, as plain data. A loader turns
// a LayoutDoc into nodes; nothing here knows the scene graph.
// The format is ours (JSON); docs/formats/layout.md describes it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/formats/format_types.h"
#include "engine/formats/parse_result.h"
#include "engine/formats/text_position.h"

namespace eng {

inline constexpr int kLayoutVersion = 1;
inline constexpr int kMaxLayoutDepth = 24;  // levels of nodes, the root being the first
inline constexpr int kMaxLayoutNodes = 20000;      // per file
inline constexpr int kMaxTimelineFrames = 60 * 60 * 10;  // ten minutes at 60 fps
inline constexpr float kMaxLayoutCoordinate = 1e6f;

enum class NodeKind {
  Node,          // "node": a plain node; may be a custom class
  Layer,         // "layer"
  Panel,         // "panel": a widget container, optionally clipping, with a background colour
  Sprite,        // "sprite"
  Image,         // "image": an image view widget
  Button,        // "button"
  Text,          // "text": a text label drawn with a font file
  BitmapText,    // "bmtext": a label drawn with a bitmap font (.fnt)
  LoadingBar,    // "loadingbar"
  ScrollView,    // "scrollview"
  Particle,      // "particle": a particle system from a particle file
  Nested,        // "layout": another layout file, built in place
};

const char* nodeKindName(NodeKind kind);

// A picture is either a sprite frame of a loaded atlas or a picture file.
struct PictureRef {
  enum class Source { Frame, File };
  Source source = Source::Frame;
  std::string name;  // empty: no picture
  bool operator==(const PictureRef&) const = default;
};

struct TextStyle {
  std::string font;        // font file, as written ("fonts/x.ttf")
  float fontSize = 20;
  Rgba8 color;
  struct Outline { Rgba8 color{0, 0, 0, 255}; float width = 1; };
  struct Shadow { Rgba8 color{0, 0, 0, 255}; Point2F offset{2, -2}; float blur = 0; };
  struct Glow { Rgba8 color; };
  std::optional<Outline> outline;
  std::optional<Shadow> shadow;
  std::optional<Glow> glow;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct SpriteDesc { PictureRef picture; };

// Nine-slice stretching: the rectangle of the picture (its pixels, x from
// the left, y from the top) that stretches; the corners outside it keep
// their size and the edges stretch one way only.
using CapInsets = std::optional<Rect2F>;

struct ImageDesc {
  PictureRef picture;
  CapInsets capInsets;
};

enum class CallbackKind { Touch, Click, Event };

// A widget's handler, asked of the nearest enclosing custom node by name.
struct CallbackDesc {
  CallbackKind kind = CallbackKind::Click;
  std::string name;  // never empty
};

struct ButtonDesc {
  PictureRef normal, pressed, disabled;  // pressed/disabled empty: the normal picture is used
  CapInsets capInsets;                    // the same for all three pictures
  std::string title;
  TextStyle titleStyle;
  bool enabled = true;
  bool bright = true;
};

struct TextDesc {
  std::string text;
  TextStyle style;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
};

struct BitmapTextDesc {
  std::string text;
  std::string fontFile;  // ".fnt"
};

enum class BarDirection { LeftToRight, RightToLeft };

struct LoadingBarDesc {
  PictureRef picture;
  float percent = 100;  // 0 … 100
  BarDirection direction = BarDirection::LeftToRight;
};

enum class ScrollDirection { Vertical, Horizontal, Both };

struct ScrollViewDesc {
  ScrollDirection direction = ScrollDirection::Vertical;
  Size2F innerSize;   // inner container; never smaller than the view's own size
  bool bounce = true;
  bool clipping = true;
};

struct PanelDesc {
  bool clipping = false;
  std::optional<Rgba8> background;
};

struct ParticleDesc { std::string file; };

struct NestedDesc { std::string file; };  // a layout name, see layoutFileFor()

struct NodeDesc {
  NodeKind kind = NodeKind::Node;
  std::string name;
  int tag = -1;  // -1: no tag
  Point2F position;
  Point2F anchor;                 // default per kind, see the doc
  std::optional<Size2F> size;     // absent: the kind's natural size
  Point2F scale{1, 1};
  Point2F rotation;               // degrees, clockwise; x and y differ only with rotation skew
  bool visible = true;
  int zOrder = 0;
  Rgba8 color;                    // a is unused; opacity is separate
  std::uint8_t opacity = 255;
  bool touchEnabled = false;      // default true for buttons
  std::string customClass;        // kind Node only: built by the reader "<customClass>Reader"
  std::optional<CallbackDesc> callback;  // widget kinds only (panel, image, button, text, bmtext,
                                         // loadingbar, scrollview)
  std::variant<std::monostate, SpriteDesc, ImageDesc, ButtonDesc, TextDesc, BitmapTextDesc, LoadingBarDesc,
               ScrollViewDesc, PanelDesc, ParticleDesc, NestedDesc>
      detail;  // matches kind; monostate for Node and Layer
  std::vector<NodeDesc> children;
  TextPosition sourcePosition;  // where the node's object starts, for the loader's messages
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Frame, Color };

const char* trackPropertyName(TrackProperty property);

enum class Ease {
  Linear,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  SineIn, SineOut, SineInOut,
  BackIn, BackOut, BackInOut,
};

// Position, Scale, Rotation: Point2F; Opacity: uint8_t; Visible: bool;
// Frame: PictureRef; Color: Rgba8 (a unused).
using KeyValue = std::variant<Point2F, std::uint8_t, bool, PictureRef, Rgba8>;

struct KeyframeDesc {
  int frame = 0;
  KeyValue value;
  Ease ease = Ease::Linear;  // the curve from this key to the next
};

struct TrackDesc {
  std::string target;                   // node path as written: names joined by "/", "" for the root
  std::vector<std::size_t> targetPath;  // the same as child indices from the root
  TrackProperty property = TrackProperty::Position;
  std::vector<KeyframeDesc> keys;       // frames strictly increasing, within the duration
};

struct AnimationRange {
  std::string name;
  int startFrame = 0;
  int endFrame = 0;
};

struct TimelineDesc {
  int duration = 0;  // frames at 60 a second; the last frame is `duration`
  std::vector<AnimationRange> animations;
  std::vector<TrackDesc> tracks;
};

struct LayoutDoc {
  NodeDesc root;
  std::optional<TimelineDesc> timeline;
};

Parsed<LayoutDoc> parseLayoutDoc(std::string_view bytes, std::string_view sourceName);

}  // namespace eng
