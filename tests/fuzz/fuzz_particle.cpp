/*
 * Feeds raw bytes to the particle config parser; an accepted config must allow 1 to
 * kMaxParticleCount particles, both ends included.
 */
#include "engine/formats/particle_config.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto config = eng::parseParticleConfig(eng::fuzz::asText(data, size), eng::fuzz::kSource);
  eng::fuzz::checkOutcome(config);
  if (config)
    eng::fuzz::check(config->maxParticles >= 1 && config->maxParticles <= eng::kMaxParticleCount,
                     "particle count within bounds");
  return 0;
}
