#pragma once
// A layout file's node with its timeline playing a range of frames, the way the HUD's stars,
// the guide and the celebrations play theirs.
#include <string>

#include "engine/core/node.h"
#include "engine/ui/timeline.h"

struct KLLayoutPlay {
  eng::Node* node = nullptr;
  eng::ui::Timeline* timeline = nullptr;  // null when the file has none
};

// Frames `from` to `to`, once (stopping on the last) or in a loop. A file that cannot be
// loaded gives an empty node (the loader says which).
KLLayoutPlay playLayout(const std::string& file, int from, int to, bool loop);
