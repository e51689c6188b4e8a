#pragma once
// Reading committed layout files the way the game finds them, and looking into the node
// trees and timelines they describe, for the layout tests.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formats/layout_doc.h"

namespace layouts {

// The committed layouts under `assetRoot`, parsed once each, by the name the game asks for
// ("GameCsd/MainUI_StopGame.csb", "Texiao_wuxiao.csb").
class LayoutShelf {
 public:
  explicit LayoutShelf(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}

  // Null, with `error` saying why, when the file is missing or does not parse.
  const eng::LayoutDoc* get(std::string_view gameName, std::string* error = nullptr);
  // Where the game's search paths find the file ("" when nowhere).
  std::filesystem::path locate(std::string_view gameName) const;

 private:
  std::filesystem::path root_;
  std::map<std::string, eng::LayoutDoc, std::less<>> docs_;
};

// Depth-first, the node itself first, the first node of that name; null when none.
const eng::NodeDesc* findByName(const eng::NodeDesc& from, std::string_view name);

// "A/B/C": A found anywhere under `from`, B anywhere under A, C anywhere under B. With
// `direct`, C must be a child of B (of `from` for a single name). `parent` gets B (or `from`).
const eng::NodeDesc* findPath(const eng::NodeDesc& from, std::string_view path, bool direct,
                              const eng::NodeDesc** parent = nullptr);

// The node a timeline track reaches from `root`: at each step of "A/B" the first child of
// that name; "" is the root itself. Null when a step names nothing.
const eng::NodeDesc* trackTarget(const eng::NodeDesc& root, std::string_view path);

// Every node under `root` (root included) with its track path ("" for the root).
void forEachNode(const eng::NodeDesc& root, const std::function<void(const eng::NodeDesc&, const std::string&)>& visit);

// A node's own visibility and opacity at `frame`, its keys applied (tracks found by path).
// Between keys the value runs linearly; easing does not change whether it is zero.
bool visibleAt(const eng::NodeDesc& node, const std::string& path, const eng::TimelineDesc* timeline, int frame);
int opacityAt(const eng::NodeDesc& node, const std::string& path, const eng::TimelineDesc* timeline, int frame);
// Position, scale or rotation at `frame`; the same linear reading between keys.
eng::Point2F pointAt(const eng::NodeDesc& node, const std::string& path, const eng::TimelineDesc* timeline,
                     eng::TrackProperty property, int frame);

// The names of the drawn nodes under `root` that would show at `frame`: visible along the
// way down from the root and not fully transparent.
std::vector<std::string> shownAt(const eng::NodeDesc& root, const eng::TimelineDesc* timeline, int frame);

}  // namespace layouts
