/*
 * Finds and parses layout files, then answers what their node trees show at a given timeline
 * frame. LayoutShelf turns a name into a parsed document, and findPath and trackTarget walk its
 * tree by slash-separated paths. visibleAt, opacityAt and pointAt read a matching track or fall
 * back to the node's own value; shownAt combines the first two over the whole tree. Returned node
 * pointers point into the tree passed in, so it must outlive them.
 */
#include "tests/layouts_game/layout_probe.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/formats/layout_name.h"
#include "game/map/kl_app_delegate.h"

namespace fs = std::filesystem;
using eng::NodeDesc;
using eng::NodeKind;
using eng::TimelineDesc;
using eng::TrackDesc;
using eng::TrackProperty;

namespace layouts {

// The first hit wins, so the order of kSearchPaths decides between files of the same name. An
// empty path means nothing was found.
fs::path LayoutShelf::locate(std::string_view gameName) const {
  const std::string file = eng::layoutFileFor(gameName);
  // The game's search paths in order, then the asset root itself.
  for (const char* dir : KLAppDelegate::kSearchPaths) {
    const fs::path candidate = root_ / dir / file;
    if (fs::is_regular_file(candidate)) return candidate;
  }
  if (fs::is_regular_file(root_ / file)) return root_ / file;
  return {};
}

// Documents are cached under the name as asked. Failures are not cached, so a later call tries
// again; `error` may be null and is written only on failure.
const eng::LayoutDoc* LayoutShelf::get(std::string_view gameName, std::string* error) {
  if (auto it = docs_.find(gameName); it != docs_.end()) return &it->second;
  const fs::path path = locate(gameName);
  if (path.empty()) {
    if (error) *error = "no file for " + std::string(gameName);
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  auto parsed = eng::parseLayoutDoc(bytes.str(), path.filename().string());
  if (!parsed) {
    if (error) *error = parsed.error();
    return nullptr;
  }
  return &docs_.emplace(std::string(gameName), std::move(parsed).value()).first->second;
}

// Depth first, starting with `from` itself: among duplicate names the first in tree order wins.
const NodeDesc* findByName(const NodeDesc& from, std::string_view name) {
  if (from.name == name) return &from;
  for (const NodeDesc& child : from.children)
    if (const NodeDesc* found = findByName(child, name)) return found;
  return nullptr;
}

// With `direct`, only the last step must be an immediate child: in "A/B", A may lie at any depth
// below `from`, but B must be a child of A. There is no backtracking, so if the first A lacks B
// the result is null even when a later A has one. An empty path returns `from`, and `parent` is
// written only on success.
const NodeDesc* findPath(const NodeDesc& from, std::string_view path, bool direct, const NodeDesc** parent) {
  const NodeDesc* at = &from;
  const NodeDesc* above = &from;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    above = at;
    const NodeDesc* next = nullptr;
    if (path.empty() && direct) {
      for (const NodeDesc& child : at->children)
        if (child.name == step) { next = &child; break; }
    } else {
      // The search starts at the children, so a node never matches a step below itself.
      for (const NodeDesc& child : at->children)
        if ((next = findByName(child, step))) break;
    }
    if (!next) return nullptr;
    at = next;
  }
  if (parent) *parent = above;
  return at;
}

// Stricter than findPath: every step must be an immediate child. An empty path is the root.
const NodeDesc* trackTarget(const NodeDesc& root, std::string_view path) {
  const NodeDesc* at = &root;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const NodeDesc* next = nullptr;
    for (const NodeDesc& child : at->children)
      if (child.name == step) { next = &child; break; }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

void forEachNode(const NodeDesc& root, const std::function<void(const NodeDesc&, const std::string&)>& visit) {
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const NodeDesc&, const std::string&)> walk = [&](const NodeDesc& node, const std::string& path) {
    visit(node, path);
    for (const NodeDesc& child : node.children) walk(child, path.empty() ? child.name : path + "/" + child.name);
  };
  walk(root, "");
}

namespace {

// Targets are compared as whole strings, so `path` must be spelled exactly as the track spells it.
const TrackDesc* trackOf(const TimelineDesc* timeline, const std::string& path, TrackProperty property) {
  if (!timeline) return nullptr;
  for (const TrackDesc& track : timeline->tracks)
    if (track.target == path && track.property == property) return &track;
  return nullptr;
}

// The keys around `frame`: before the first key the first holds, after the last the last.
template <class T, class Mix>
T valueAt(const TrackDesc& track, int frame, T (*read)(const eng::KeyValue&), Mix mix) {
  // Needs at least one key, with keys in ascending frame order.
  const auto& keys = track.keys;
  if (frame <= keys.front().frame) return read(keys.front().value);
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Strictly less, so a frame that falls on a middle key starts the next segment with t = 0 and
    // yields that key's own value. With keys at 10 and 20, frame 15 gives t = 0.5.
    if (frame < keys[i].frame) {
      const double t = double(frame - keys[i - 1].frame) / (keys[i].frame - keys[i - 1].frame);
      return mix(read(keys[i - 1].value), read(keys[i].value), t);
    }
  }
  return read(keys.back().value);
}

// std::get throws if the key holds another type, so each reader must be paired with a property
// whose keys carry its type.
int readOpacity(const eng::KeyValue& v) { return std::get<std::uint8_t>(v); }
bool readVisible(const eng::KeyValue& v) { return std::get<bool>(v); }
eng::Point2F readPoint(const eng::KeyValue& v) { return std::get<eng::Point2F>(v); }

// Pure containers draw nothing themselves, and a panel draws only with a background. Any kind not
// listed counts as drawn.
bool draws(const NodeDesc& node) {
  switch (node.kind) {
    case NodeKind::Node:
    case NodeKind::Layer:
    case NodeKind::Nested:
    case NodeKind::ScrollView:
      return false;
    case NodeKind::Panel:
      return std::get<eng::PanelDesc>(node.detail).background.has_value();
    default:
      return true;
  }
}

}  // namespace

bool visibleAt(const NodeDesc& node, const std::string& path, const TimelineDesc* timeline, int frame) {
  const TrackDesc* track = trackOf(timeline, path, TrackProperty::Visible);
  // Visibility cannot be blended: the earlier key holds until the next one is reached.
  const auto hold = [](bool a, bool, double) { return a; };
  return track ? valueAt<bool>(*track, frame, readVisible, hold) : node.visible;
}

int opacityAt(const NodeDesc& node, const std::string& path, const TimelineDesc* timeline, int frame) {
  const TrackDesc* track = trackOf(timeline, path, TrackProperty::Opacity);
  // Rounds to nearest: halfway from 0 to 255 is 127.5, which gives 128.
  const auto mix = [](int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return track ? valueAt<int>(*track, frame, readOpacity, mix) : node.opacity;
}

eng::Point2F pointAt(const NodeDesc& node, const std::string& path, const TimelineDesc* timeline,
                     TrackProperty property, int frame) {
  if (const TrackDesc* track = trackOf(timeline, path, property)) {
    const auto mix = [](eng::Point2F a, eng::Point2F b, double t) {
      return eng::Point2F{static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t)};
    };
    return valueAt<eng::Point2F>(*track, frame, readPoint, mix);
  }
  // Without a track, any property other than scale and rotation yields the position.
  switch (property) {
    case TrackProperty::Scale: return node.scale;
    case TrackProperty::Rotation: return node.rotation;
    default: return node.position;
  }
}

std::vector<std::string> shownAt(const NodeDesc& root, const TimelineDesc* timeline, int frame) {
  std::vector<std::string> shown;
  std::function<void(const NodeDesc&, const std::string&)> walk = [&](const NodeDesc& node, const std::string& path) {
    // Opacity cascades, so a transparent parent hides its subtree as surely as an invisible one.
    if (!visibleAt(node, path, timeline, frame) || opacityAt(node, path, timeline, frame) == 0) return;
    // The root's path is empty, so it is listed by name. Parents come before their children, an
    // order that callers comparing whole lists depend on.
    if (draws(node)) shown.push_back(path.empty() ? node.name : path);
    for (const NodeDesc& child : node.children) walk(child, path.empty() ? child.name : path + "/" + child.name);
  };
  walk(root, "");
  return shown;
}

}  // namespace layouts
