/*
 * Steps a 48-bit state held in one global and takes every number from its upper bits, so equal
 * seeds replay equal sequences.
 */
#include "engine/services/random.h"

#include <cstdint>

#include "engine/services/clock.h"

namespace eng::rng {
namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;

// The C library starts from an all-zero state when never seeded.
std::uint64_t gState = 0;
std::optional<long> gFixedSeed;

std::uint64_t next() {
  // Unsigned overflow wraps at 2^64, so the mask still leaves the exact remainder modulo 2^48.
  gState = (kMultiplier * gState + kIncrement) & kMask;
  return gState;
}

}  // namespace

void srand48(long seed) {
  // Only the low 32 bits of the seed count: 1 and 2^32 + 1 both give state 0x1330E.
  gState = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330E;
}

long lrand48() { return static_cast<long>(next() >> 17); }

double drand48() { return static_cast<double>(next()) * 0x1p-48; }

void setFixedSeed(std::optional<long> seed) { gFixedSeed = seed; }

void reseed() { srand48(gFixedSeed ? *gFixedSeed : static_cast<long>(clock::wallMillis())); }

void reset() {
  gState = 0;
  gFixedSeed.reset();
}

}  // namespace eng::rng
