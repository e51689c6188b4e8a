#pragma once
// Where a finger can reach a widget named by its path: scripts and tests tap
// only what a player could.
#include <string>

#include "engine/core/math.h"

namespace eng {
class Node;
}

namespace eng::ui {

// The first widget at `path` below `scene` (see node_path.h) shown where a
// finger can touch it: visible, its centre on the screen and inside every
// clipping ancestor (a scroll view shows a part of its list). Null otherwise,
// with the reason in `why`: none shown, off the screen, or clipped away.
Node* findTouchable(Node* scene, const Size& screen, const std::string& path, std::string* why = nullptr);

}  // namespace eng::ui
