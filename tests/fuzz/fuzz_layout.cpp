#include "engine/formats/layout_doc.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Track paths must lead to nodes, and keys stay within the duration in order:
// the loader relies on both without checking again.
void checkTimeline(const eng::LayoutDoc& doc) {
  if (!doc.timeline) return;
  for (const eng::TrackDesc& track : doc.timeline->tracks) {
    const eng::NodeDesc* node = &doc.root;
    for (std::size_t index : track.targetPath) {
      eng::fuzz::check(index < node->children.size(), "track path leads to a node", track.target);
      node = &node->children[index];
    }
    int previous = -1;
    for (const eng::KeyframeDesc& key : track.keys) {
      eng::fuzz::check(key.frame > previous && key.frame <= doc.timeline->duration, "keys ordered within duration");
      previous = key.frame;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto doc = eng::parseLayoutDoc(eng::fuzz::asText(data, size), eng::fuzz::kSource);
  eng::fuzz::checkOutcome(doc);
  if (doc) checkTimeline(doc.value());
  return 0;
}
