#pragma once
// Nodes named by a path, the way scripts and tests say what they tap:
// "1/Btn_OpenGuanKa" is a node named "Btn_OpenGuanKa" among the descendants
// of a node named "1", itself a descendant of the root. Names, not pixels, so
// a layout can move without breaking the scenario.
#include <functional>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

class Node;

// The first match in drawing order (a depth-first walk of the children as
// getChildren gives them) that `accept` takes, or null. The root itself is
// never a match; an empty segment matches nothing.
Node* findByPath(Node* root, std::string_view path, const std::function<bool(const Node*)>& accept);
// The first match that is shown.
Node* findShownByPath(Node* root, std::string_view path);

// Visible, and every ancestor visible.
bool isShown(const Node* node);

// The centre of the node's content rectangle in world (design) coordinates.
Vec2 worldCentre(const Node* node);

}  // namespace eng
