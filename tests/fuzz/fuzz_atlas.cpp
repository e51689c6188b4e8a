/*
 * Feeds raw bytes to the atlas parser, has checkOutcome judge a refusal, and checks the frames of
 * an accepted atlas for non-negative sizes and finite positions.
 */
#include <cmath>

#include "engine/formats/atlas.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto atlas = eng::parseAtlas(eng::fuzz::asText(data, size), eng::fuzz::kSource);
  eng::fuzz::checkOutcome(atlas);
  if (atlas) {
    for (const auto& [name, frame] : atlas->frames) {
      eng::fuzz::check(frame.rect.width >= 0 && frame.rect.height >= 0, "frame sizes are not negative", name);
      // isfinite rejects NaN as well as infinity.
      eng::fuzz::check(std::isfinite(frame.sourceColorRect.x) && std::isfinite(frame.sourceColorRect.y),
                       "derived rects are finite", name);
    }
  }
  return 0;
}
